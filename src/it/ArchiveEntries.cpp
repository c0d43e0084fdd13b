#include "ArchiveEntries.h"

#include <it/ITEntryRules.h>

#include <win/crt.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace it {
namespace {

// Why the stored bytes of a file entry cannot be taken as they are
// declared, before anything is read; null when they can.
const char* DeclarationFailure(const unz_file_info64& info)
{
    return it::DeclarationFailure(uint16_t(info.flag), uint16_t(info.compression_method), info.compressed_size,
                                  info.uncompressed_size);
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
    // Any fault of the name but its length (a name that fits the buffer may
    // still be one character too long) puts it outside.
    const NameFault fault = EntryNameFault(entry.name);
    if (entry.name.size() != entry.info.size_filename || (fault != NameFault::None && fault != NameFault::TooLong))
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

} // namespace it
