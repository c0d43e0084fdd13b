// Internal helpers of the machine root.
#pragma once

#include <filesystem>
#include <string>

namespace platform::detail {

// Creates a folder and its missing parents; a folder that another process
// creates at the same moment counts as success.
bool MakeFolders(const std::filesystem::path& folder);

// The user's folder name on the machine (the host user name, reduced to
// characters that are valid in Windows names).
std::string MachineUserName();

} // namespace platform::detail
