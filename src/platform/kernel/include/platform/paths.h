// Translation between the programs' Windows paths and host paths.
//
// A Windows path is split at "\" and "/", made absolute against the current
// folder (GetCurrentDirectory), cleaned of "." and "..", and translated by
// its drive. Below the drive's host folder each component that exists is
// looked up exactly first, then without regard to ASCII case; a component
// that does not exist keeps its spelling, and so do all after it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The host path of a Windows path, or nothing (and the last error set) when
// the path is malformed, too long or on a drive that is not mapped.
std::optional<std::filesystem::path> HostPathOf(std::string_view windows_path);

// The Windows path of a host path (relative ones against the host's current
// folder): the drive whose host folder holds it, the longest match winning;
// paths outside every other drive appear under Z:.
std::string WindowsPathOf(const std::filesystem::path& host_path);

// The absolute, cleaned form of a Windows path ("C:\a\b"), without looking at
// the disk; nothing when it is malformed.
std::optional<std::string> FullWindowsPath(std::string_view windows_path);

} // namespace platform
