/*
 * Checks whether a file is an ELF program and finds the interpreter path in its program headers,
 * with one template serving the 32-bit and 64-bit layouts. A file that cannot be opened gives no
 * result, and one without the ELF magic gives a program left at its defaults. A damaged or absent
 * interpreter entry still counts as ELF, with an empty interpreter.
 */
#include "ElfProgram.h"

#include <cstring>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::detail {
namespace {

// Owns a descriptor and closes it on every return path; copies are forbidden because each would
// close it again.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadAt(int fd, void* buffer, std::size_t size, off_t offset)
{
    // A short read counts as failure, so callers never use a half-filled structure.
    return ::pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

template <typename Ehdr, typename Phdr>
std::string Interpreter(int fd, const Ehdr& header)
{
    // The entry size must match the structure read, and the limit of 256 bounds the loop for a
    // malformed header.
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 || header.e_phnum > 256)
        return {};
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Phdr ph {};
        if (!ReadAt(fd, &ph, sizeof ph, static_cast<off_t>(header.e_phoff + i * sizeof(Phdr))))
            return {};
        if (ph.p_type != PT_INTERP)
            continue;
        if (ph.p_filesz == 0 || ph.p_filesz > 4096)
            return {};
        std::vector<char> text(ph.p_filesz);
        if (!ReadAt(fd, text.data(), text.size(), static_cast<off_t>(ph.p_offset)))
            return {};
        // The text ends at its first zero byte, or at the segment's size if it has none.
        return std::string(text.data(), strnlen(text.data(), text.size()));
    }
    return {};
}

} // namespace

std::optional<ElfProgram> ReadElfProgram(const std::filesystem::path& file)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    unsigned char ident[EI_NIDENT] {};
    ElfProgram program;
    if (!ReadAt(fd.get(), ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return program;
    program.is_elf = true;
    if (ident[EI_CLASS] == ELFCLASS64) {
        Elf64_Ehdr header {};
        if (ReadAt(fd.get(), &header, sizeof header, 0))
            program.interpreter = Interpreter<Elf64_Ehdr, Elf64_Phdr>(fd.get(), header);
    } else if (ident[EI_CLASS] == ELFCLASS32) {
        Elf32_Ehdr header {};
        if (ReadAt(fd.get(), &header, sizeof header, 0))
            program.interpreter = Interpreter<Elf32_Ehdr, Elf32_Phdr>(fd.get(), header);
    }
    return program;
}

} // namespace platform::detail
