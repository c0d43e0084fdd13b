// What an ELF file asks of the dynamic loader: the shared libraries it needs
// and where it tells the loader to look for them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace portability {

struct ElfDynamic {
    bool elf = false;         // the file starts with the ELF magic
    bool x86_64 = false;      // built for the user's machine's processor
    bool executable = false;  // has a program interpreter (PT_INTERP)
    std::string soname;       // DT_SONAME of a shared library
    std::vector<std::string> needed;     // DT_NEEDED, in order
    std::vector<std::string> rpath;      // DT_RPATH, split at ':'
    std::vector<std::string> runpath;    // DT_RUNPATH, split at ':'
    std::string error;        // why the file could not be read; empty when it could
};

// Reads the dynamic section of a whole ELF file, 32 or 64 bits, either byte
// order, through the program headers as the loader does (section headers
// may be stripped). Every offset is checked against the file: a damaged or
// hostile file gives `error`, never a read outside it. A file that is not
// ELF gives `elf` false and no error.
ElfDynamic ReadElfDynamic(std::string_view file);

} // namespace portability
