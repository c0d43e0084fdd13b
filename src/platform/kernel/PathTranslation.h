// Internal side of path translation: the translated form with its drive, and
// the process's current folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include <platform/drives.h>

#include <win/types.h>

namespace platform::detail {

struct TranslatedPath {
    std::string windows;        // full Windows path, "C:\a\b"
    std::filesystem::path host; // its host path
    Drive drive;
    // What lstat told of the host path when the translation found it
    // existing as spelled; nothing when it did not look (or found nothing).
    std::optional<struct stat> existing;
};

// Translates a Windows path; nothing (with the last error set) when it is
// malformed, longer than max_length characters, or on an unmapped drive.
std::optional<TranslatedPath> Translate(std::string_view windows_path, std::size_t max_length = MAX_PATH - 1);

// As Translate, and fails with ERROR_ACCESS_DENIED on a read-only drive.
std::optional<TranslatedPath> TranslateForWrite(std::string_view windows_path,
                                                std::size_t max_length = MAX_PATH - 1);

// The current folder as a Windows path (no trailing "\" except on a root).
std::string CurrentFolder();
void SetCurrentFolder(std::string windows_path);

// True for characters that Windows never allows in a name.
bool IsInvalidNameChar(char c);

// ASCII case-insensitive comparison of two names.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace platform::detail
