// Addresses in web pages, as the browser control understands them: files of
// the machine (Windows paths, relative to the page, or file: addresses) are
// loaded; every other address (http:, https:, mailto: ...) is the shell's.
#pragma once

#include <optional>
#include <string>

namespace platform::controls {

// Whether the address names a scheme other than file: ("https://...",
// "mailto:..."). A drive letter ("C:\...") is no scheme.
bool IsShellAddress(const std::string& address);

// The Windows path a local address names: an absolute path or a file:
// address as it stands, a relative one against the folder of base (the
// address of the page or style sheet that refers to it), with "/" read as
// "\", "%xx" escapes decoded, "." and ".." folded and "#..." / "?..." cut.
// None for a shell address, or an empty one without a base.
std::optional<std::string> LocalPathOf(const std::string& address, const std::string& base);

// The part of an address after '#', or "".
std::string FragmentOf(const std::string& address);

} // namespace platform::controls
