// Reading a whole host file through a close-on-exec descriptor.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::detail {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadHostFile(const std::filesystem::path& file);

} // namespace platform::detail
