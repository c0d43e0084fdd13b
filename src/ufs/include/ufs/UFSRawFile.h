// Binary file access on the runtime library's descriptors. The raw layer
// raises nothing: every operation returns a failure value, and the failure
// is written to the ufs module's diagnostic log on standard error.
#pragma once

#include <cstdio>

#include <win/types.h>

// Modes of Open.
enum UFSOpenMode : int {
    UFS_READ = 0,      // read only; the file must exist
    UFS_WRITE = 1,     // write only; created or truncated
    UFS_READWRITE = 2, // read and write; the file must exist
    UFS_APPEND = 3,    // write only at the end; created when missing
};

// Seek origins are SEEK_SET (0), SEEK_CUR (1) and SEEK_END (2); any other
// value counts as SEEK_SET.

class UFSRawFile {
public:
    UFSRawFile() = default;
    UFSRawFile(const UFSRawFile&) = delete;
    UFSRawFile& operator=(const UFSRawFile&) = delete;

    // The slot order of these operations is part of the class layout that
    // the whole file family shares (Code follows the destructor).

    // Creates a file for writing: an existing one is truncated with
    // overwrite, or makes the call fail without it. permission (normally
    // 0666) applies to a file that gets created. A file already open on the
    // object is closed once the new one is open.
    virtual bool Create(const char* path, bool overwrite, int permission);
    // Opens a file in one of the UFSOpenMode modes.
    virtual bool Open(const char* path, int mode, int permission);
    // True when nothing is open; otherwise whether closing succeeded.
    virtual bool Close();
    // The number of bytes read; 0 for a null buffer or a closed file, -1 on
    // an error. The raw layer ignores required.
    virtual int Read(void* buffer, int count, bool required = true);
    // The number of bytes written; on an error 0, and the write-error flag
    // is set.
    virtual int Write(const void* buffer, int count);
    // Commits written data to the disk; true on success or when not open.
    virtual bool Flush();
    // The new position, or -1.
    virtual __int64 Seek(__int64 offset, int origin);
    virtual __int64 Tell();
    virtual __int64 Length();
    virtual bool IsOpened();
    // True at the end of the file, on an error and when not open.
    virtual bool Eof();
    virtual ~UFSRawFile();

    // Whether a Write has failed since the file was opened.
    bool HasWriteError() const { return write_error_; }

private:
    // Takes a freshly opened descriptor, closing the previous file.
    void Adopt(int descriptor);

    int descriptor_ = -1;
    bool write_error_ = false;
};
