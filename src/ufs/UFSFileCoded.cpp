#include <ufs/UFSFileCoded.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include <base/Exception.h>

bool UFSFileCoded::Open(const char* path, int mode, int permission)
{
    UFSFileB::Open(path, mode, permission);
    UFSFileB::Seek(kHeaderSize, SEEK_SET);
    return true;
}

int UFSFileCoded::Read(void* buffer, int count, bool required)
{
    const __int64 position = Tell();
    const int got = UFSFileB::Read(buffer, count, required);
    if (got > 0)
        Code(false, buffer, got, position);
    return got;
}

int UFSFileCoded::Write(const void* buffer, int count)
{
    if (buffer == nullptr || count <= 0)
        return UFSFileB::Write(buffer, count);
    // Small writes are coded in a stack buffer, larger ones in a heap copy.
    BYTE small[256];
    std::unique_ptr<BYTE[]> large;
    BYTE* copy = small;
    if (count > static_cast<int>(sizeof small)) {
        large = std::make_unique<BYTE[]>(static_cast<std::size_t>(count));
        copy = large.get();
    }
    std::memcpy(copy, buffer, static_cast<std::size_t>(count));
    const __int64 position = Tell();
    Code(true, copy, count, position);
    return UFSFileB::Write(copy, count);
}

__int64 UFSFileCoded::Seek(__int64 offset, int origin)
{
    // The target is worked out as a file offset first: a logical position
    // below 0 would expose the header, so it fails like a seek before the
    // start of a plain file.
    __int64 base = kHeaderSize;
    if (origin == SEEK_CUR)
        base = UFSFileB::Tell();
    else if (origin == SEEK_END)
        base = LogicalEnd();
    if (base < 0 || offset < kHeaderSize - base || offset > INT64_MAX - base)
        LUMO_THROW(EK_EXTERNAL, "UFSFileB::Seek failed");
    return UFSFileB::Seek(base + offset, SEEK_SET) - kHeaderSize;
}

__int64 UFSFileCoded::Tell()
{
    return UFSFileB::Tell() - kHeaderSize;
}

__int64 UFSFileCoded::Length()
{
    const __int64 end = LogicalEnd();
    return end < 0 ? -1 : end - kHeaderSize;
}

__int64 UFSFileCoded::LogicalEnd()
{
    // A file cut inside its header still has its data start at offset 8.
    const __int64 length = UFSFileB::Length();
    if (length < 0)
        return -1;
    return length > kHeaderSize ? length : kHeaderSize;
}
