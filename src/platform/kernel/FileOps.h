// Internal helpers of the file operations.
#pragma once

#include <filesystem>

#include <sys/stat.h>

namespace platform::detail {

// A file reads as read-only when nobody may write it by its mode bits, or
// when the host refuses us write access. A caller that knows the file's
// file system to be mounted writable spares the host's check for a file of
// this user that its owner may write (the common case, when many files are
// listed or removed).
bool IsReadOnlyFile(const std::filesystem::path& host, const struct stat& st, bool mount_writable = false);

// The attributes of a host file on a drive.
unsigned long AttributesOf(const std::filesystem::path& host, const struct stat& st, bool read_only_drive,
                           bool mount_writable = false);

} // namespace platform::detail
