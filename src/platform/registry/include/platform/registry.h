// The layer's own view of the registry: where the hive files lie, for tools,
// tests and the documentation. See docs/registry.md for the file format.
#pragma once

#include <win/types.h>

#include <filesystem>

namespace platform {

// The folder of the hive files: "registry" in the machine root.
std::filesystem::path RegistryFolder();

// The hive file of a root key (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER);
// empty for any other key.
std::filesystem::path HiveFileOf(HKEY root);

} // namespace platform
