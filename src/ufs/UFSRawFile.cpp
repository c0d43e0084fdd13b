#include <ufs/UFSRawFile.h>

#include <win/crt.h>

#include "DiagnosticLog.h"

namespace {

// Passing a null pointer for %s is undefined, so a null path is replaced by text.
const char* Shown(const char* path)
{
    return path != nullptr ? path : "(null)";
}

int OriginOf(int origin)
{
    // Any unknown origin counts as SEEK_SET.
    return origin == SEEK_CUR || origin == SEEK_END ? origin : SEEK_SET;
}

} // namespace

UFSRawFile::~UFSRawFile()
{
    Close();
}

// Takes ownership of descriptor. The previous file is closed only at this point, when the new one
// is already open, so a failed Create or Open leaves the current file usable. A failure to close
// the old file is logged but does not stop the switch.
void UFSRawFile::Adopt(int descriptor)
{
    if (descriptor_ != -1 && _close(descriptor_) != 0)
        ufs::LogSysError("UFSRawFile: closing the previous file failed");
    descriptor_ = descriptor;
    write_error_ = false;
}

bool UFSRawFile::Create(const char* path, bool overwrite, int permission)
{
    if (path == nullptr) {
        ufs::LogError("UFSRawFile::Create( ): no path");
        return false;
    }
    // Without overwrite, _O_EXCL makes the call fail when the file exists; with it, the existing
    // content is cut to nothing.
    const int flags = _O_WRONLY | _O_CREAT | _O_BINARY | (overwrite ? _O_TRUNC : _O_EXCL);
    const int descriptor = _open(path, flags, permission);
    if (descriptor == -1) {
        ufs::LogSysError("UFSRawFile::Create( ): cannot create file [%s]", path);
        return false;
    }
    Adopt(descriptor);
    return true;
}

bool UFSRawFile::Open(const char* path, int mode, int permission)
{
    // Binary mode keeps the runtime from translating line ends, so counts and offsets match the
    // bytes on disk.
    int flags = _O_BINARY;
    switch (mode) {
    case UFS_READ:
        flags |= _O_RDONLY;
        break;
    case UFS_WRITE:
        flags |= _O_WRONLY | _O_CREAT | _O_TRUNC;
        break;
    // Unlike writing and appending, this mode does not create a missing file.
    case UFS_READWRITE:
        flags |= _O_RDWR;
        break;
    case UFS_APPEND:
        flags |= _O_WRONLY | _O_CREAT | _O_APPEND;
        break;
    default:
        ufs::LogError("UFSRawFile::Open( ): unknown mode %d for file [%s]", mode, Shown(path));
        return false;
    }
    if (path == nullptr) {
        ufs::LogError("UFSRawFile::Open( ): no path");
        return false;
    }
    const int descriptor = _open(path, flags, permission);
    if (descriptor == -1) {
        ufs::LogSysError("UFSRawFile::Open( ): cannot open file [%s] in mode %d", path, mode);
        return false;
    }
    Adopt(descriptor);
    return true;
}

bool UFSRawFile::Close()
{
    // Closing with no file open counts as success, so repeated calls do no harm.
    if (descriptor_ == -1)
        return true;
    const bool closed = _close(descriptor_) == 0;
    if (!closed)
        ufs::LogSysError("UFSRawFile::Close( ) failed");
    // Cleared even after a failed close: the system may give the same number to another file,
    // which a second close would then hit.
    descriptor_ = -1;
    return closed;
}

// The last parameter is ignored here; UFSFileB enforces it. A missing buffer or closed file gives
// 0, a negative count gives -1.
int UFSRawFile::Read(void* buffer, int count, bool)
{
    if (buffer == nullptr || descriptor_ == -1) {
        ufs::LogWarning("UFSRawFile::Read( ): %s", buffer == nullptr ? "no buffer" : "file not open");
        return 0;
    }
    if (count < 0) {
        ufs::LogError("UFSRawFile::Read( ): negative count %d", count);
        return -1;
    }
    // A descriptor may deliver less than asked before the end of the file
    // (a pipe, a signal); keep reading until the count or the end.
    int total = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (total < count) {
        const int got = _read(descriptor_, bytes + total, static_cast<unsigned int>(count - total));
        if (got < 0) {
            ufs::LogSysError("UFSRawFile::Read( ) failed");
            // Bytes already delivered are not lost: an error after 60 of 100 returns 60, and -1 is
            // returned only when nothing was read.
            return total > 0 ? total : -1;
        }
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

int UFSRawFile::Write(const void* buffer, int count)
{
    if (buffer == nullptr || descriptor_ == -1 || count < 0) {
        ufs::LogError("UFSRawFile::Write( ): %s",
                      buffer == nullptr ? "no buffer" : descriptor_ == -1 ? "file not open" : "negative count");
        // The flag stays set across later successful writes; Adopt clears it for the next file.
        write_error_ = true;
        return 0;
    }
    int total = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (total < count) {
        const int put = _write(descriptor_, bytes + total, static_cast<unsigned int>(count - total));
        // A result of 0 is treated as a failure too, since retrying without progress could loop
        // forever.
        if (put <= 0) {
            ufs::LogSysError("UFSRawFile::Write( ) failed after %d of %d bytes", total, count);
            write_error_ = true;
            return total;
        }
        total += put;
    }
    return total;
}

bool UFSRawFile::Flush()
{
    if (descriptor_ == -1)
        return true;
    // _commit makes the system write its buffered data for this file to disk.
    if (_commit(descriptor_) != 0) {
        ufs::LogSysError("UFSRawFile::Flush( ) failed");
        return false;
    }
    return true;
}

__int64 UFSRawFile::Seek(__int64 offset, int origin)
{
    if (descriptor_ == -1) {
        ufs::LogWarning("UFSRawFile::Seek( ): file not open");
        return -1;
    }
    const __int64 position = _lseeki64(descriptor_, offset, OriginOf(origin));
    if (position == -1)
        ufs::LogSysError("UFSRawFile::Seek( %lld, %d ) failed", static_cast<long long>(offset), origin);
    return position;
}

__int64 UFSRawFile::Tell()
{
    if (descriptor_ == -1) {
        ufs::LogWarning("UFSRawFile::Tell( ): file not open");
        return -1;
    }
    const __int64 position = _telli64(descriptor_);
    if (position == -1)
        ufs::LogSysError("UFSRawFile::Tell( ) failed");
    return position;
}

__int64 UFSRawFile::Length()
{
    if (descriptor_ == -1) {
        ufs::LogWarning("UFSRawFile::Length( ): file not open");
        return -1;
    }
    const __int64 length = _filelengthi64(descriptor_);
    if (length == -1)
        ufs::LogSysError("UFSRawFile::Length( ) failed");
    return length;
}

bool UFSRawFile::IsOpened()
{
    return descriptor_ != -1;
}

bool UFSRawFile::Eof()
{
    // A closed file counts as being at its end, so a loop that reads until Eof stops.
    if (descriptor_ == -1)
        return true;
    // _eof returns -1 on an error, which therefore also counts as the end.
    return _eof(descriptor_) != 0;
}
