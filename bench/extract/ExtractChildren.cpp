/*
 * Does the work of the benchmark's child processes and reduces each outcome to an exit code of 0
 * or 1. Two of the entry points extract through ITArchive by way of Extract. The third bypasses
 * it: it maps the ZIP file, has ReadDirectory turn the central directory into Entry records
 * checked against the file's size, and decodes each entry straight from the mapping. Entries hold
 * offsets into that mapping, so it has to stay in place until the last one is done.
 */
#include "ExtractChildren.h"

#include <it/ITArchive.h>

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {
namespace {

// The key must begin the line and include its colon; atol then skips the padding and stops at the
// unit, so "VmRSS:   5120 kB" gives 5120. Returns -1 when no line matches.
long StatusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

bool Extract(const char* package, const char* end_position, const char* folder)
{
    // The archive object is destroyed on return, so in MemoryChild the warm-up's is gone before
    // the resident size is read.
    ITArchive archive;
    return archive.Open(package, std::strtoull(end_position, nullptr, 10)) && archive.ExtractAll(folder);
}

uint32_t Le16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const unsigned char* p) { return Le16(p) | Le16(p + 2) << 16; }

// A file mapped read-only with its pages mapped in at once: the cheapest
// way to have its bytes in memory when the page cache holds them.
class MappedFile {
public:
    explicit MappedFile(const char* path)
    {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // mmap refuses a length of zero, so an empty file ends like one that cannot be opened:
        // Data() stays null, which ReadDirectory reports as failure.
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ::close(fd);
        if (p != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(p);
            size_ = size_t(st.st_size);
        }
    }
    ~MappedFile()
    {
        if (data_)
            ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

struct Entry {
    std::string name;
    // data is the offset of the entry's packed bytes from the start of the ZIP file.
    size_t data = 0, packed = 0, size = 0;
    uint32_t crc = 0, method = 0;
};

// The entries of the central directory with where their data starts;
// false when the archive is not what the packer writes.
bool ReadDirectory(const unsigned char* zip, size_t size, std::vector<Entry>& entries)
{
    // 22 bytes is the end record without its comment; the test also keeps the subtraction below
    // from wrapping.
    if (!zip || size < 22)
        return false;
    // The end-of-central-directory record: the last "PK\5\6".
    size_t eocd = size - 22;
    // Searches backwards because a comment may follow the record. The loop also stops at offset 0,
    // hence the second look at the signature.
    while (eocd > 0 && Le32(zip + eocd) != 0x06054B50)
        --eocd;
    if (Le32(zip + eocd) != 0x06054B50)
        return false;
    const uint32_t count = Le16(zip + eocd + 10);
    size_t at = Le32(zip + eocd + 16);
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 46 > size || Le32(zip + at) != 0x02014B50)
            return false;
        Entry e;
        e.method = Le16(zip + at + 10);
        e.crc = Le32(zip + at + 16);
        e.packed = Le32(zip + at + 20);
        e.size = Le32(zip + at + 24);
        const size_t name_length = Le16(zip + at + 28);
        if (at + 46 + name_length > size)
            return false;
        e.name.assign(reinterpret_cast<const char*>(zip + at + 46), name_length);
        const size_t local = Le32(zip + at + 42);
        if (local + 30 > size)
            return false;
        // The lengths come from the local header, whose extra field may differ from the central
        // one. With local at 0, an 11-byte name and no extra field, the data starts at 41.
        e.data = local + 30 + Le16(zip + local + 26) + Le16(zip + local + 28);
        if (e.data + e.packed > size)
            return false;
        at += 46 + name_length + Le16(zip + at + 30) + Le16(zip + at + 32);
        entries.push_back(std::move(e));
    }
    return true;
}

bool WriteFile(const std::string& path, const unsigned char* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure, and the descriptor is closed either way.
    const bool ok = size == 0 || ::write(fd, data, size) == ssize_t(size);
    return ::close(fd) == 0 && ok;
}

} // namespace

int ExtractChild(const char* package, const char* end_position, const char* folder)
{
    return Extract(package, end_position, folder) ? 0 : 1;
}

int MemoryChild(const char* package, const char* warm_end_position, const char* end_position, const char* folder)
{
    if (!Extract(package, warm_end_position, folder))
        return 1;
    // Taken after the warm-up, so what that run left resident belongs to the baseline. VmHWM below
    // is a high-water mark and keeps the peak even after the memory is released.
    const long before = StatusKiB("VmRSS:");
    if (!Extract(package, end_position, folder))
        return 1;
    std::printf("%ld %ld\n", before, StatusKiB("VmHWM:"));
    return 0;
}

int FloorChild(const char* zip_file, const char* folder)
{
    const MappedFile zip(zip_file);
    std::vector<Entry> entries;
    if (!ReadDirectory(zip.Data(), zip.Size(), entries))
        return 1;
    size_t largest = 0;
    for (const Entry& e : entries)
        largest = std::max(largest, e.size);

    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    // The extra byte keeps the buffer's pointer non-null when every entry is empty.
    std::vector<unsigned char> out(largest + 1);
    bool ok = inflater != nullptr;
    for (const Entry& e : entries) {
        if (!ok)
            break;
        const unsigned char* data = zip.Data() + e.data;
        if (e.method == 8) {
            // With a null last argument libdeflate succeeds only if the output is exactly e.size
            // bytes.
            ok = libdeflate_deflate_decompress(inflater, data, e.packed, out.data(), e.size, nullptr) ==
                 LIBDEFLATE_SUCCESS;
            data = out.data();
        } else {
            // Stored entries are checked and written from the mapping without a copy; any other
            // method fails the run.
            ok = e.method == 0 && e.packed == e.size;
        }
        ok = ok && libdeflate_crc32(0, data, e.size) == e.crc;
        if (ok && folder && !e.name.empty()) {
            const std::string path = std::string(folder) + "/" + e.name;
            // mkdir fails on a folder that exists, and WriteFile makes no parents, so the output
            // folder must start empty and a folder's entry must come before its files.
            ok = e.name.back() == '/' ? ::mkdir(path.c_str(), 0755) == 0 : WriteFile(path, data, e.size);
        }
    }
    if (inflater)
        libdeflate_free_decompressor(inflater);
    return ok ? 0 : 1;
}

} // namespace bench
