// The folder a benchmark works in.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The folder given on the command line (made when missing), or, when
// `given` is empty, a fresh folder "<name>-XXXXXX" in TMPDIR (else /tmp)
// that the benchmark removes when it ends; `fresh` says which. Ends the
// program with a message when no folder can be made.
std::filesystem::path WorkFolder(const std::filesystem::path& given, const std::string& name, bool& fresh);

} // namespace bench
