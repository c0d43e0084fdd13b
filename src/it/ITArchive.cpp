#include <it/ITArchive.h>

#include <win/crt.h>
#include <win/files.h>

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

// The archive's file as minizip sees it: the file opened through the
// runtime's descriptor I/O (so Windows paths work), cut off at the end
// position so that the reader's search for the end of the central directory
// starts there.
struct WindowStream {
    int fd = -1;
    ULONGLONG end = 0; // presented file length
    ULONGLONG pos = 0; // position the reader asked for
    ULONGLONG fd_pos = 0; // where the descriptor actually is
    bool error = false;
};

voidpf ZCALLBACK WindowOpen(voidpf opaque, const void* filename, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename)
        return nullptr;
    int fd = _open(static_cast<const char*>(filename), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return nullptr;
    __int64 length = _filelengthi64(fd);
    if (length < 0) {
        _close(fd);
        return nullptr;
    }
    auto* stream = new (std::nothrow) WindowStream;
    if (!stream) {
        _close(fd);
        return nullptr;
    }
    ULONGLONG end_position = *static_cast<const ULONGLONG*>(opaque);
    stream->fd = fd;
    // An end position of 0 means the end of the file; one beyond the end
    // cannot hold an archive's last byte, so the file's end is used instead.
    stream->end = end_position == 0 ? ULONGLONG(length) : std::min<ULONGLONG>(end_position, ULONGLONG(length));
    return stream;
}

uLong ZCALLBACK WindowRead(voidpf, voidpf s, void* buf, uLong size)
{
    auto* stream = static_cast<WindowStream*>(s);
    if (stream->pos >= stream->end)
        return 0;
    uLong want = uLong(std::min<ULONGLONG>(size, stream->end - stream->pos));
    if (stream->fd_pos != stream->pos) {
        if (_lseeki64(stream->fd, __int64(stream->pos), SEEK_SET) < 0) {
            stream->error = true;
            return 0;
        }
        stream->fd_pos = stream->pos;
    }
    uLong done = 0;
    while (done < want) {
        int n = _read(stream->fd, static_cast<char*>(buf) + done, unsigned(want - done));
        if (n <= 0) {
            stream->error = n < 0;
            break;
        }
        done += uLong(n);
    }
    stream->pos += done;
    stream->fd_pos = stream->pos;
    return done;
}

uLong ZCALLBACK WindowWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK WindowTell(voidpf, voidpf s)
{
    return static_cast<WindowStream*>(s)->pos;
}

long ZCALLBACK WindowSeek(voidpf, voidpf s, ZPOS64_T offset, int origin)
{
    auto* stream = static_cast<WindowStream*>(s);
    ULONGLONG base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? stream->pos
                     : origin == ZLIB_FILEFUNC_SEEK_END ? stream->end
                                                        : 0;
    if (offset > stream->end || base > stream->end - offset)
        return -1;
    stream->pos = base + offset;
    return 0;
}

int ZCALLBACK WindowClose(voidpf, voidpf s)
{
    auto* stream = static_cast<WindowStream*>(s);
    int rc = _close(stream->fd);
    delete stream;
    return rc;
}

int ZCALLBACK WindowError(voidpf, voidpf s)
{
    return static_cast<WindowStream*>(s)->error ? 1 : 0;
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

// One buffer for every entry of an extraction: it grows to the largest entry
// and is never shrunk, so later entries reuse pages already mapped.
class EntryBuffer {
public:
    char* Reserve(ULONGLONG size)
    {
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

// Inflates the current entry into buffer and checks it against its declared
// size and CRC. Returns the number of bytes that count as obtained: 0 when
// the entry cannot be opened, the inflate reports an error or the CRC does
// not match.
ULONGLONG InflateEntry(unzFile zip, char* buffer, ULONGLONG size)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return 0;
    ULONGLONG got = 0;
    bool failed = false;
    // minizip reads at most an int's worth per call.
    constexpr ULONGLONG kChunk = 1u << 30;
    while (got < size) {
        int n = unzReadCurrentFile(zip, buffer + got, unsigned(std::min(kChunk, size - got)));
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        got += ULONGLONG(n);
    }
    // The reader checks the CRC when the entry is closed after all its
    // declared bytes were read.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        failed = true;
    return failed ? 0 : got;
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

ITArchive::~ITArchive()
{
    Close();
}

bool ITArchive::Open(LPCTSTR path, ULONGLONG end_position)
{
    Close();
    if (!path)
        return false;
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = WindowOpen;
    funcs.zread_file = WindowRead;
    funcs.zwrite_file = WindowWrite;
    funcs.ztell64_file = WindowTell;
    funcs.zseek64_file = WindowSeek;
    funcs.zclose_file = WindowClose;
    funcs.zerror_file = WindowError;
    // The end position is only needed while the file is opened, which
    // happens inside unzOpen2_64.
    funcs.opaque = &end_position;
    // unzOpen2_64 searches the end of the central directory backwards from
    // the end of the presented file, reads it, takes the archive's start as
    // the record's position minus the directory's offset and size, and goes
    // to the first entry.
    zip_ = unzOpen2_64(path, &funcs);
    return zip_ != nullptr;
}

bool ITArchive::ExtractAll(LPCTSTR folder, ITProgressCallback callback, void* value)
{
    if (!zip_ || !folder)
        return false;
    unzFile zip = static_cast<unzFile>(zip_);
    const std::string base(folder);
    if (base.size() >= kPathBuffer)
        return false;

    EntryBuffer buffer;
    char name[kPathBuffer + 1];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name, kPathBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return true; // an archive without entries

    for (int index = 0;; ++index) {
        if (callback)
            callback(index, value);

        // The reader cuts names to the buffer; a name that did not fit, or
        // that holds a zero byte, is not the name the archive carries.
        if (info.size_filename > kPathBuffer)
            return false;
        name[info.size_filename] = '\0';
        std::string_view entry(name);
        if (entry.size() != info.size_filename || EscapesFolder(entry))
            return false;
        std::string path = base + name;
        if (path.size() >= kPathBuffer)
            return false;

        if (entry.back() == '/') {
            // A folder entry: one level, which must not exist yet.
            path.pop_back();
            if (!CreateDirectory(path.c_str(), nullptr))
                return false;
        } else {
            // Inflate and verify first, then write: a damaged entry leaves
            // no file.
            ULONGLONG size = info.uncompressed_size;
            char* data = buffer.Reserve(std::max<ULONGLONG>(size, 1));
            if (!data)
                return false;
            if (InflateEntry(zip, data, size) != size)
                return false;
            if (!WriteWholeFile(path, data, size))
                return false;
        }

        if (unzGoToNextFile(zip) != UNZ_OK)
            return true;
        if (unzGetCurrentFileInfo64(zip, &info, name, kPathBuffer, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
    }
}

void ITArchive::Close()
{
    if (zip_) {
        unzClose(static_cast<unzFile>(zip_));
        zip_ = nullptr;
    }
}
