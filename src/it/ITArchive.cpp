#include <it/ITArchive.h>

#include <win/crt.h>
#include <win/files.h>

#include <libdeflate.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

// The archive's file as minizip sees it: the file opened through the
// runtime's descriptor I/O (so Windows paths work), cut off at the end
// position so that the reader's search for the end of the central directory
// starts there. ITArchive keeps it so that entry data can be read straight
// from the file.
struct ITArchive::File {
    ULONGLONG end_position = 0; // as given to Open; 0 means the end of the file
    int fd = -1;
    ULONGLONG end = 0;    // presented file length
    ULONGLONG pos = 0;    // position the reader asked for
    ULONGLONG fd_pos = 0; // where the descriptor actually is
    bool error = false;

    // Reads up to size bytes at the current position, never beyond the end.
    // The reader fetches headers a byte at a time, so small reads are served
    // from read-ahead blocks. There are two: one follows the walk through the
    // central directory at the archive's end, the other the local header of
    // the entry being opened, so that neither throws the other away. Entry
    // data goes straight to the caller, after whatever of it the local
    // header's block already holds.
    ULONGLONG ReadSome(void* buf, ULONGLONG size)
    {
        if (fd < 0 || pos >= end)
            return 0;
        const ULONGLONG want = std::min(size, end - pos);
        auto* out = static_cast<char*>(buf);
        if (want >= kAheadSize / 4) {
            ULONGLONG done = 0;
            for (Block& block : blocks_)
                if (block.Holds(pos)) {
                    done = std::min(want, block.start + block.length - pos);
                    std::memcpy(out, block.data.get() + (pos - block.start), size_t(done));
                    pos += done;
                    break;
                }
            return done + (done < want ? ReadDirect(out + done, want - done) : 0);
        }
        Block* block = nullptr;
        for (Block& b : blocks_)
            if (b.Holds(pos) && pos + want <= b.start + b.length)
                block = &b;
        if (!block) {
            block = &blocks_[blocks_[0].last_use <= blocks_[1].last_use ? 0 : 1];
            if (!block->data)
                block->data.reset(new (std::nothrow) char[kAheadSize]);
            if (!block->data)
                return ReadDirect(out, want);
            const ULONGLONG start = pos;
            block->length = 0;
            block->length = ReadDirect(block->data.get(), std::min<ULONGLONG>(kAheadSize, end - start));
            block->start = start;
            pos = start;
        }
        block->last_use = ++uses_;
        const ULONGLONG got = std::min(want, block->start + block->length - pos);
        std::memcpy(out, block->data.get() + (pos - block->start), size_t(got));
        pos += got;
        return got;
    }

private:
    static constexpr ULONGLONG kAheadSize = 8 * 1024;

    struct Block {
        std::unique_ptr<char[]> data;
        ULONGLONG start = 0;
        ULONGLONG length = 0;
        unsigned long long last_use = 0;
        bool Holds(ULONGLONG at) const { return at >= start && at < start + length; }
    };

    ULONGLONG ReadDirect(void* buf, ULONGLONG want)
    {
        if (fd_pos != pos) {
            if (_lseeki64(fd, __int64(pos), SEEK_SET) < 0) {
                error = true;
                return 0;
            }
            fd_pos = pos;
        }
        ULONGLONG done = 0;
        while (done < want) {
            unsigned part = unsigned(std::min<ULONGLONG>(want - done, 1u << 30));
            int n = _read(fd, static_cast<char*>(buf) + done, part);
            if (n <= 0) {
                error = n < 0;
                break;
            }
            done += ULONGLONG(n);
        }
        pos += done;
        fd_pos = pos;
        return done;
    }

    Block blocks_[2];
    unsigned long long uses_ = 0;
};

namespace {

using File = ITArchive::File;

voidpf ZCALLBACK FileOpen(voidpf opaque, const void* filename, int mode)
{
    auto* file = static_cast<File*>(opaque);
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename || file->fd >= 0)
        return nullptr;
    int fd = _open(static_cast<const char*>(filename), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return nullptr;
    __int64 length = _filelengthi64(fd);
    if (length < 0) {
        _close(fd);
        return nullptr;
    }
    file->fd = fd;
    file->pos = file->fd_pos = 0;
    file->error = false;
    // An end position beyond the file cannot hold an archive's last byte,
    // so the file's own end is used then.
    file->end = file->end_position == 0 ? ULONGLONG(length)
                                        : std::min<ULONGLONG>(file->end_position, ULONGLONG(length));
    return file;
}

uLong ZCALLBACK FileRead(voidpf, voidpf stream, void* buf, uLong size)
{
    return uLong(static_cast<File*>(stream)->ReadSome(buf, size));
}

uLong ZCALLBACK FileWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK FileTell(voidpf, voidpf stream)
{
    return static_cast<File*>(stream)->pos;
}

long ZCALLBACK FileSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<File*>(stream);
    ULONGLONG base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? file->pos
                     : origin == ZLIB_FILEFUNC_SEEK_END ? file->end
                                                        : 0;
    if (offset > file->end || base > file->end - offset)
        return -1;
    file->pos = base + offset;
    return 0;
}

int ZCALLBACK FileClose(voidpf, voidpf stream)
{
    auto* file = static_cast<File*>(stream);
    int rc = file->fd >= 0 ? _close(file->fd) : 0;
    file->fd = -1;
    return rc;
}

int ZCALLBACK FileError(voidpf, voidpf stream)
{
    return static_cast<File*>(stream)->error ? 1 : 0;
}

// The path buffer of the extraction holds 260 characters with its
// terminator.
constexpr size_t kPathBuffer = MAX_PATH;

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

// A buffer reused by every entry of an extraction: it grows to the largest
// entry and is never shrunk, so later entries reuse pages already mapped.
class ReusedBuffer {
public:
    char* Reserve(ULONGLONG size)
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

private:
    std::unique_ptr<char[]> data_;
    ULONGLONG capacity_ = 0;
};

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// What one extraction keeps across its entries.
struct Extraction {
    ReusedBuffer packed;   // an entry's stored bytes
    ReusedBuffer unpacked; // the same entry inflated
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater{libdeflate_alloc_decompressor()};
};

// Reads the current entry's stored bytes and inflates them into the
// unpacked buffer, the whole entry in one call. Returns the entry's data, or
// null, with the reason in why, when the entry cannot be opened, is
// encrypted or uses another method, or when its data does not inflate to
// exactly its declared size with its declared CRC.
const char* InflateEntry(unzFile zip, File& file, const unz_file_info64& info, Extraction& work, const char*& why)
{
    const ULONGLONG packed_size = info.compressed_size, size = info.uncompressed_size;
    why = "it is encrypted";
    if ((info.flag & 1) != 0)
        return nullptr;
    why = "its compression method is not supported";
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return nullptr;
    why = "its data is damaged (size or CRC does not match)";
    if (info.compression_method == 0 && packed_size != size)
        return nullptr;
    why = "its data cannot be read";
    // Raw mode: minizip checks the local header against the central
    // directory and finds where the data begins; the data itself is read
    // straight from the file.
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return nullptr;
    ZPOS64_T data_pos = unzGetCurrentFileZStreamPos64(zip);
    unzCloseCurrentFile(zip);
    if (data_pos == 0 || data_pos > file.end || packed_size > file.end - data_pos)
        return nullptr;

    char* out = work.unpacked.Reserve(size);
    char* in = info.compression_method == 0 ? out : work.packed.Reserve(packed_size);
    why = "there is not enough memory for it";
    if (!out || !in)
        return nullptr;
    file.pos = data_pos;
    why = "its data cannot be read";
    if (file.ReadSome(in, packed_size) != packed_size)
        return nullptr;
    why = "its data is damaged (size or CRC does not match)";
    if (info.compression_method == Z_DEFLATED) {
        if (!work.inflater || libdeflate_deflate_decompress(work.inflater.get(), in, size_t(packed_size), out,
                                                            size_t(size), nullptr) != LIBDEFLATE_SUCCESS)
            return nullptr;
    }
    if (libdeflate_crc32(0, out, size_t(size)) != info.crc)
        return nullptr;
    return out;
}

// Writes data to a new or truncated file. A file that cannot be written
// completely is removed again, so no truncated entry is left behind.
bool WriteWholeFile(const std::string& path, const char* data, ULONGLONG size)
{
    int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return false;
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

ITArchive::ITArchive() = default;

ITArchive::~ITArchive()
{
    Close();
}

bool ITArchive::Open(LPCTSTR path, ULONGLONG end_position)
{
    Close();
    if (!path)
        return false;
    file_ = std::make_unique<File>();
    file_->end_position = end_position;
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = FileOpen;
    funcs.zread_file = FileRead;
    funcs.zwrite_file = FileWrite;
    funcs.ztell64_file = FileTell;
    funcs.zseek64_file = FileSeek;
    funcs.zclose_file = FileClose;
    funcs.zerror_file = FileError;
    funcs.opaque = file_.get();
    // unzOpen2_64 searches the end of the central directory backwards from
    // the end of the presented file (at most 65535 bytes, in blocks of 1024
    // with 4 bytes of overlap), reads it, takes the archive's start as the
    // record's position minus the directory's offset and size, and goes to
    // the first entry.
    zip_ = unzOpen2_64(path, &funcs);
    if (!zip_) {
        file_.reset();
        return false;
    }
    return true;
}

bool ITArchive::ExtractAll(LPCTSTR folder, ITProgressCallback callback, void* value)
{
    failure_.clear();
    bytes_done_ = 0;
    auto fail = [this](std::string_view entry, const char* why) {
        failure_ = "entry [" + std::string(entry) + "]: " + why;
        return false;
    };
    if (!zip_ || !folder)
        return fail("", "no archive is open");
    unzFile zip = static_cast<unzFile>(zip_);
    const std::string base(folder);
    if (base.size() >= kPathBuffer)
        return fail("", "the target folder's path is too long");

    char name[kPathBuffer + 1];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name, kPathBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return true; // an archive without entries

    Extraction work;
    for (int index = 0;; ++index) {
        if (callback)
            callback(index, value);

        // The reader cuts names to the buffer; a name that did not fit, or
        // that holds a zero byte, is not the name the archive carries.
        name[std::min<uLong>(info.size_filename, kPathBuffer)] = '\0';
        if (info.size_filename > kPathBuffer)
            return fail(name, "its name is too long");
        std::string_view entry(name);
        if (entry.size() != info.size_filename || EscapesFolder(entry))
            return fail(name, "its name would put it outside the target folder");
        std::string path = base + name;
        if (path.size() >= kPathBuffer)
            return fail(name, "its path is too long");

        if (entry.back() == '/') {
            // A folder entry: one level, which must not exist yet.
            path.pop_back();
            if (!CreateDirectory(path.c_str(), nullptr))
                return fail(name, "its folder cannot be created");
        } else {
            // Inflate and verify first, then write: a damaged entry leaves
            // no file.
            const char* why = "";
            const char* data = InflateEntry(zip, *file_, info, work, why);
            if (!data)
                return fail(name, why);
            if (!WriteWholeFile(path, data, info.uncompressed_size))
                return fail(name, "its file cannot be written");
            bytes_done_ += info.uncompressed_size;
        }

        if (unzGoToNextFile(zip) != UNZ_OK)
            return true;
        if (unzGetCurrentFileInfo64(zip, &info, name, kPathBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
            return fail(name, "the next entry cannot be read");
    }
}

ULONGLONG ITArchive::TotalBytes()
{
    if (!zip_)
        return 0;
    unzFile zip = static_cast<unzFile>(zip_);
    ULONGLONG total = 0;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        total += info.uncompressed_size;
    }
    unzGoToFirstFile(zip);
    return total;
}

void ITArchive::Close()
{
    if (zip_) {
        unzClose(static_cast<unzFile>(zip_));
        zip_ = nullptr;
    }
    file_.reset();
}
