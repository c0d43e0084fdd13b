// The shell link (.lnk) binary file format as this layer writes it: the
// 76-byte header, a LinkInfo structure with the target's local base path
// (in the ANSI code page and in UTF-16), the description as a UTF-16
// NAME_STRING (and the working folder and arguments when there are any),
// then the terminal block. The reader also takes the links that Windows
// writes. docs/shell.md shows the layout.
#pragma once

#include <win/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::shell {

struct LinkTarget {
    std::string path;        // Windows path, UTF-8
    std::string description; // UTF-8
    std::string working_directory; // UTF-8, "" for none
    std::string arguments;         // UTF-8, "" for none
    // What is known of the target file; zero when it does not exist.
    DWORD attributes = 0;
    DWORD size = 0;
    ULONGLONG creation_time = 0; // FILETIME values
    ULONGLONG access_time = 0;
    ULONGLONG write_time = 0;
    UINT drive_type = 3; // DRIVE_FIXED
};

std::string EncodeShellLink(const LinkTarget& target);

// The target of a link file's bytes: the local base path of its LinkInfo
// (with its common path suffix), its strings, and what the header records
// of the target; nothing when the bytes are not a shell link or a part
// reaches past their end.
std::optional<LinkTarget> DecodeShellLink(std::string_view bytes);

} // namespace platform::shell
