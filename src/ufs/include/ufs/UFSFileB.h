// The plain file of the file layer ("UFS N1"): the raw file with failures
// raised as Exception.
#pragma once

#include <ufs/UFSRawFile.h>

class UFSFileB : public UFSRawFile {
public:
    UFSFileB() = default;

    // Creates the file, then reopens it for reading and writing so that the
    // new file can be read back. Raises "UFSFileB::Create( ) file [path]
    // failed".
    bool Create(const char* path, bool overwrite, int permission) override;
    // Raises "UFSFileB::Open( ) file [path] failed".
    bool Open(const char* path, int mode, int permission) override;
    // Returns what the raw layer read; raises "UFSFileB::Read( ) failed"
    // when that differs from count and required is true.
    int Read(void* buffer, int count, bool required = true) override;
    // Raises "UFSFileB::Write( ) failed" unless all count bytes are written;
    // returns count.
    int Write(const void* buffer, int count) override;
    // Raises "UFSFileB::Seek failed" and "UFSFileB::Tell( ) failed".
    __int64 Seek(__int64 offset, int origin) override;
    __int64 Tell() override;
    // The length, or -1 when it cannot be read (not raised).
    __int64 Length() override;

    // Turns logical data into its stored form (encode) or back, in place.
    // position is the logical position of the first byte. The plain file
    // stores bytes as they are.
    virtual void Code(bool encode, void* buffer, int count, __int64 position);
};
