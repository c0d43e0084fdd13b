// Replacing a host file in one step, for the layer's own files (the drive
// table, registry hives, shell links).
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Writes the bytes to `temporary` (created or truncated, mode 0644), flushes
// them to disk, renames the file over `target` and flushes the folder, so a
// reader or a crash sees the old file or the new one, never a part. On a
// failure the temporary file is removed. Returns 0, or the errno value of
// the step that failed. The caller picks a temporary name that nobody else
// writes at the same time (beside the target, on the same file system).
int ReplaceHostFile(const std::filesystem::path& target, std::string_view bytes,
                    const std::filesystem::path& temporary);

} // namespace platform
