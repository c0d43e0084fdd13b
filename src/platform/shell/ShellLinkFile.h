// The shell link (.lnk) binary file format as this layer writes it: the
// 76-byte header, a LinkInfo structure with the target's local base path
// (in the ANSI code page and in UTF-16) and the description as a UTF-16
// NAME_STRING, then the terminal block. docs/shell.md shows the layout.
#pragma once

#include <win/types.h>

#include <string>

namespace platform::shell {

struct LinkTarget {
    std::string path;        // Windows path, UTF-8
    std::string description; // UTF-8
    // What is known of the target file; zero when it does not exist.
    DWORD attributes = 0;
    DWORD size = 0;
    ULONGLONG creation_time = 0; // FILETIME values
    ULONGLONG access_time = 0;
    ULONGLONG write_time = 0;
    UINT drive_type = 3; // DRIVE_FIXED
};

std::string EncodeShellLink(const LinkTarget& target);

} // namespace platform::shell
