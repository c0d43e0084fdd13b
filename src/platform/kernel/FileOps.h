// Internal helpers of the file operations.
#pragma once

#include <filesystem>

#include <sys/stat.h>

namespace platform::detail {

// A file reads as read-only when nobody may write it by its mode bits, or
// when the host refuses us write access.
bool IsReadOnlyFile(const std::filesystem::path& host, const struct stat& st);

// The attributes of a host file on a drive.
unsigned long AttributesOf(const std::filesystem::path& host, const struct stat& st, bool read_only_drive);

} // namespace platform::detail
