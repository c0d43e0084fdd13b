#include "ArchiveEntries.h"

#include <win/crt.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace it {
namespace {

// True when an entry name could put its file outside the target folder: an
// absolute name, a drive letter, or a ".." component with either separator.
bool EscapesFolder(std::string_view name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return true;
    if (name.size() >= 2 && name[1] == ':')
        return true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string_view::npos)
            stop = name.size();
        if (name.substr(start, stop - start) == "..")
            return true;
        start = stop + 1;
    }
    return false;
}

// Deflate turns one stored byte into at most 1032 bytes, so a declared size
// beyond that is damage; refused before a buffer of that size is asked for.
constexpr ULONGLONG kMaxDeflateRatio = 1032;

// Why the stored bytes of a file entry cannot be taken as they are
// declared, before anything is read; null when they can.
const char* DeclarationFailure(const unz_file_info64& info)
{
    if ((info.flag & 1) != 0)
        return "it is encrypted";
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return "its compression method is not supported";
    if (info.compression_method == 0 && info.compressed_size != info.uncompressed_size)
        return "its data is damaged (size or CRC does not match)";
    if (info.compression_method == Z_DEFLATED && info.uncompressed_size / kMaxDeflateRatio > info.compressed_size)
        return "its data is damaged (size or CRC does not match)";
    return nullptr;
}

} // namespace

bool EntryPlan::NeedsData(const std::string& folder) const
{
    return !IsFolder() && !why && !NameFailure(*this, folder);
}

const char* NameFailure(const EntryPlan& entry, const std::string& folder)
{
    // The reader cuts names to the buffer; a name that did not fit, or that
    // holds a zero byte, is not the name the archive carries.
    if (entry.info.size_filename > kPathBuffer)
        return "its name is too long";
    if (entry.name.size() != entry.info.size_filename || EscapesFolder(entry.name))
        return "its name would put it outside the target folder";
    if (folder.size() + entry.name.size() >= kPathBuffer)
        return "its path is too long";
    return nullptr;
}

bool PlanEntry(unzFile zip, ULONGLONG file_end, EntryPlan& entry)
{
    char name[kPathBuffer + 1];
    entry = EntryPlan();
    if (unzGetCurrentFileInfo64(zip, &entry.info, name, kPathBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name[std::min<uLong>(entry.info.size_filename, kPathBuffer)] = '\0';
    entry.name = name;
    if (entry.IsFolder())
        return true;
    entry.why = DeclarationFailure(entry.info);
    if (entry.why)
        return true;
    // Raw mode: minizip checks the local header against the central
    // directory and finds where the data begins; the data itself is read
    // straight from the file later.
    entry.why = "its data cannot be read";
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return true;
    entry.data_pos = unzGetCurrentFileZStreamPos64(zip);
    unzCloseCurrentFile(zip);
    if (entry.data_pos == 0 || entry.data_pos > file_end || entry.info.compressed_size > file_end - entry.data_pos)
        return true;
    entry.why = nullptr;
    return true;
}

char* ReusedBuffer::Reserve(ULONGLONG size)
{
    size = std::max<ULONGLONG>(size, 1);
    if (size <= capacity_)
        return data_.get();
    if (size > ULONGLONG(SIZE_MAX))
        return nullptr;
    data_.reset(); // give the old block back before asking for the larger one
    capacity_ = 0;
    data_.reset(new (std::nothrow) char[size_t(size)]);
    if (data_)
        capacity_ = size;
    return data_.get();
}

EntryInflater::EntryInflater() : inflater_(libdeflate_alloc_decompressor()) {}

void EntryInflater::Reserve(ULONGLONG packed, ULONGLONG unpacked)
{
    packed_.Reserve(packed);
    unpacked_.Reserve(unpacked);
}

const char* EntryInflater::Inflate(const EntryPlan& entry, const ReadAt& read, const char*& why)
{
    const unz_file_info64& info = entry.info;
    const ULONGLONG packed_size = info.compressed_size, size = info.uncompressed_size;
    char* out = unpacked_.Reserve(size);
    char* in = info.compression_method == 0 ? out : packed_.Reserve(packed_size);
    why = "there is not enough memory for it";
    if (!out || !in)
        return nullptr;
    why = "its data cannot be read";
    if (!read(entry.data_pos, in, packed_size))
        return nullptr;
    why = "its data is damaged (size or CRC does not match)";
    if (info.compression_method == Z_DEFLATED) {
        if (!inflater_ || libdeflate_deflate_decompress(inflater_.get(), in, size_t(packed_size), out, size_t(size),
                                                        nullptr) != LIBDEFLATE_SUCCESS)
            return nullptr;
    }
    if (libdeflate_crc32(0, out, size_t(size)) != info.crc)
        return nullptr;
    return out;
}

namespace {

// Writes all of data to the descriptor and closes it; a file that cannot be
// written completely is removed again.
bool WriteAndClose(int fd, const std::string& path, const char* data, ULONGLONG size)
{
    bool ok = true;
    ULONGLONG done = 0;
    while (ok && done < size) {
        unsigned part = unsigned(std::min<ULONGLONG>(size - done, 1u << 30));
        int n = _write(fd, data + done, part);
        if (n <= 0)
            ok = false;
        else
            done += ULONGLONG(n);
    }
    if (_close(fd) != 0)
        ok = false;
    if (!ok)
        _unlink(path.c_str());
    return ok;
}

} // namespace

bool WriteWholeFile(const std::string& path, const char* data, ULONGLONG size)
{
    int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd >= 0 && WriteAndClose(fd, path, data, size);
}

NewFile WriteNewFile(const std::string& path, const char* data, ULONGLONG size)
{
    int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return errno == EEXIST ? NewFile::Exists : NewFile::Failed;
    return WriteAndClose(fd, path, data, size) ? NewFile::Written : NewFile::Failed;
}

std::string SameFileKey(std::string_view name)
{
    std::string key;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string_view::npos)
            stop = name.size();
        const std::string_view part = name.substr(start, stop - start);
        if (!part.empty() && part != ".") {
            key += '/';
            for (char c : part)
                key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        start = stop + 1;
    }
    return key;
}

} // namespace it
