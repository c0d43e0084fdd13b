// Reading what starting a program file needs from its ELF header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::detail {

struct ElfProgram {
    bool is_elf = false;
    std::string interpreter; // PT_INTERP, empty for a static program
};

// Nothing when the file cannot be read.
std::optional<ElfProgram> ReadElfProgram(const std::filesystem::path& file);

} // namespace platform::detail
