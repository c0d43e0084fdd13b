// The coded variants' common part: an 8-byte header (the variant's id and
// CR LF) before the data, and every data byte passed through Code. Callers
// see logical positions and lengths, which never include the header.
// Used only through UFSFileB1 and UFSFileB2.
#pragma once

#include <ufs/UFSFileB.h>

class UFSFileCoded : public UFSFileB {
public:
    static constexpr int kHeaderSize = 8;

    // Opens the file and goes to logical position 0, after the header.
    bool Open(const char* path, int mode, int permission) override;
    int Read(void* buffer, int count, bool required = true) override;
    // Codes a copy of the data, so the caller's buffer stays unchanged.
    int Write(const void* buffer, int count) override;
    // Raises "UFSFileB::Seek failed" also for a position before logical 0,
    // which would lie inside the header.
    __int64 Seek(__int64 offset, int origin) override;
    __int64 Tell() override;
    // The logical length: 0 for a file that holds no more than a header,
    // -1 when the length cannot be read.
    __int64 Length() override;

protected:
    UFSFileCoded() = default;

private:
    // The file offset of the logical end, or -1.
    __int64 LogicalEnd();
};
