// pkginfo: prints and verifies the package appended to a starter executable.
//
//   pkginfo FILE
//
// Prints the trailer and, for the setup archive and the product archive, every
// entry with its sizes and CRC. Every entry is inflated and its size and CRC
// checked. A damaged package ends with one line on standard error naming the
// first problem found, and exit code 1. Last, it says which shared libraries
// the package's programs need that the user's machine does not have and the
// package does not carry (warnings; the package is still sound).
#include <cli/Cli.h>
#include <it/ITEndBlock.h>
#include <portability/PackageCheck.h>

#include <minizip/unzip.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A byte range [start, end) of an open file, presented to minizip as a whole
// file of its own: offsets count from start and the file ends at end.
struct FileWindow {
    int fd = -1;
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t pos = 0; // relative to start
    bool error = false;
};

zlib_filefunc64_def WindowFunctions(FileWindow& window)
{
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
    funcs.zread_file = [](voidpf, voidpf stream, void* buf, uLong size) -> uLong {
        auto* w = static_cast<FileWindow*>(stream);
        uint64_t length = w->end - w->start;
        uint64_t avail = w->pos < length ? length - w->pos : 0;
        size_t want = size_t(std::min<uint64_t>(avail, size));
        size_t done = 0;
        while (done < want) {
            ssize_t n = ::pread(w->fd, static_cast<char*>(buf) + done, want - done, off_t(w->start + w->pos + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                w->error = n < 0;
                break;
            }
            done += size_t(n);
        }
        w->pos += done;
        return uLong(done);
    };
    funcs.zwrite_file = [](voidpf, voidpf, const void*, uLong) -> uLong { return 0; };
    funcs.ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T { return static_cast<FileWindow*>(stream)->pos; };
    funcs.zseek64_file = [](voidpf, voidpf stream, ZPOS64_T offset, int origin) -> long {
        auto* w = static_cast<FileWindow*>(stream);
        uint64_t length = w->end - w->start;
        uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? w->pos : origin == ZLIB_FILEFUNC_SEEK_END ? length : 0;
        if (base + offset > length)
            return -1;
        w->pos = base + offset;
        return 0;
    };
    funcs.zclose_file = [](voidpf, voidpf) -> int { return 0; };
    funcs.zerror_file = [](voidpf, voidpf stream) -> int { return static_cast<FileWindow*>(stream)->error ? 1 : 0; };
    funcs.opaque = &window;
    return funcs;
}

// Finds the end-of-central-directory record nearest to the end of the window
// and checks that the archive it describes starts exactly at the window's
// start, which is where the trailer says the archive lies.
void CheckArchiveBounds(const FileWindow& window, const char* what)
{
    uint64_t length = window.end - window.start;
    uint64_t span = std::min<uint64_t>(length, 22 + 65535);
    std::vector<unsigned char> tail(span);
    if (span && ::pread(window.fd, tail.data(), span, off_t(window.end - span)) != ssize_t(span))
        throw Failure(std::string("cannot read the ") + what + " archive");
    for (size_t i = span >= 22 ? span - 22 + 1 : 0; i-- > 0;) {
        const unsigned char* p = tail.data() + i;
        if (p[0] != 'P' || p[1] != 'K' || p[2] != 5 || p[3] != 6)
            continue;
        auto le32 = [](const unsigned char* q) { return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24; };
        uint64_t record = length - span + i;
        uint64_t cd_size = le32(p + 12), cd_offset = le32(p + 16);
        if (cd_size + cd_offset != record)
            throw Failure(std::string("the ") + what + " archive does not start where the trailer says");
        return;
    }
    throw Failure(std::string("no ") + what + " archive found where the trailer says");
}

void ListArchive(int fd, uint64_t start, uint64_t end, const char* what, portability::PackageCheck& check)
{
    FileWindow window;
    window.fd = fd;
    window.start = start;
    window.end = end;
    CheckArchiveBounds(window, what);
    zlib_filefunc64_def funcs = WindowFunctions(window);
    unzFile zip = unzOpen2_64("package", &funcs);
    if (!zip)
        throw Failure(std::string("the ") + what + " archive cannot be opened");
    struct Closer {
        unzFile zip;
        ~Closer() { unzClose(zip); }
    } closer{zip};

    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        throw Failure(std::string("the ") + what + " archive cannot be read");
    std::printf("%s archive: offset %" PRIu64 ", size %" PRIu64 ", %" PRIu64 " entries\n", what, start, end - start,
                uint64_t(global.number_entry));
    std::printf("  %10s %10s  %-8s  %s\n", "packed", "size", "crc32", "name");

    std::vector<char> buffer(64 * 1024);
    uint64_t index = 0;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip), ++index) {
        char name[261] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw Failure(std::string("entry ") + std::to_string(index) + " of the " + what + " archive is unreadable");
        std::printf("  %10" PRIu64 " %10" PRIu64 "  %08lx  %s\n", uint64_t(info.compressed_size),
                    uint64_t(info.uncompressed_size), static_cast<unsigned long>(info.crc), name);
        std::string where = std::string("entry \"") + name + "\" of the " + what + " archive";
        // Inflated in pieces, so a damaged declared size costs no memory.
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            throw Failure(where + " cannot be opened");
        uint64_t total = 0;
        int got = 0;
        // ELF files are kept whole for the check of what they need.
        std::string elf;
        while ((got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
            if (total == 0 && got >= 4 && std::memcmp(buffer.data(), "\x7f" "ELF", 4) == 0)
                elf.reserve(size_t(std::min<uint64_t>(info.uncompressed_size, 1u << 30)));
            if (elf.capacity() > 0)
                elf.append(buffer.data(), size_t(got));
            total += uint64_t(got);
        }
        int closed = unzCloseCurrentFile(zip);
        if (got < 0)
            throw Failure(where + " is damaged (inflate failed)");
        if (total != info.uncompressed_size)
            throw Failure(where + " is damaged (size does not match)");
        if (closed == UNZ_CRCERROR)
            throw Failure(where + " is damaged (CRC mismatch)");
        if (closed != UNZ_OK)
            throw Failure(where + " is damaged");
        std::string entry_name = name;
        if (entry_name.empty() || entry_name.back() != '/')
            check.Add(what, entry_name, elf);
    }
    if (index != global.number_entry)
        throw Failure(std::string("the ") + what + " archive's directory is damaged");
}

const char kUsage[] =
    "usage: pkginfo FILE\n"
    "\n"
    "Prints the package trailer of a starter executable and every entry of its\n"
    "setup and product archives (compressed size, size, CRC, name), and checks\n"
    "every entry. Exits 0 when the package is sound, 1 with a one-line reason\n"
    "when it is damaged, 2 on a usage error. Warns about every shared library\n"
    "that a program of the package needs, that the user's machine (Debian 12\n"
    "minbase with libx11-6 and libxext6) does not have and that the package\n"
    "does not carry.\n";

int Run(const char* path)
{
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure(std::string("cannot open: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw Failure("not a regular file");
    uint64_t length = uint64_t(st.st_size);
    if (length < uint64_t(ITEndBlock::kSize))
        throw Failure("shorter than the 16-byte trailer");
    BYTE raw[ITEndBlock::kSize];
    if (::pread(fd, raw, sizeof raw, off_t(length - sizeof raw)) != ssize_t(sizeof raw))
        throw Failure("cannot read the trailer");
    ITEndBlock block = ITEndBlock::Decode(raw);
    if (!block.IsValid())
        throw Failure("no package: wrong trailer magic");
    std::printf("trailer: magic 0x%08X, setup offset %u, setup size %u, product size %u\n", unsigned(block.magic),
                unsigned(block.setup_offset), unsigned(block.setup_size), unsigned(block.product_size));
    if (block.PackageLength() != length)
        throw Failure("the trailer does not match the file length " + std::to_string(length));
    portability::PackageCheck check;
    std::string image(block.setup_offset, '\0');
    if (!image.empty() && ::pread(fd, image.data(), image.size(), 0) != ssize_t(image.size()))
        throw Failure("cannot read the starter program");
    check.Add("", "starter", image);
    image.clear();
    ListArchive(fd, block.setup_offset, block.SetupEnd(), "setup", check);
    ListArchive(fd, block.SetupEnd(), block.ProductEnd(), "product", check);
    std::vector<std::string> problems = check.Problems();
    if (problems.empty())
        std::printf("shared libraries: the user's machine has every one the programs need\n");
    for (const std::string& problem : problems)
        std::printf("warning: %s\n", problem.c_str());
    std::printf("package OK\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const cli::Tool tool("pkginfo", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv))
        return *done;
    if (argc != 2)
        return tool.Usage("expected one package file");
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::cerr << "pkginfo: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
