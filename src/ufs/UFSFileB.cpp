/*
 * Wraps the raw file calls and raises an exception where they report failure. Two results still
 * need a check by the caller: Read with required false and Length can both return -1.
 */
#include <ufs/UFSFileB.h>

#include <base/Exception.h>

bool UFSFileB::Create(const char* path, bool overwrite, int permission)
{
    try {
        if (!UFSRawFile::Create(path, overwrite, permission))
            LUMO_THROW(EK_INTERNAL, nullptr);
        // The raw Create opens for writing only, so the file is closed and reopened to allow
        // reading as well.
        UFSRawFile::Close();
        if (!UFSRawFile::Open(path, UFS_READWRITE, 0666))
            LUMO_THROW(EK_INTERNAL, nullptr);
        return true;
    }
    LUMO_CATCH_RAISE("UFSFileB::Create( ) file [%s] failed", path != nullptr ? path : "")
}

bool UFSFileB::Open(const char* path, int mode, int permission)
{
    try {
        if (!UFSRawFile::Open(path, mode, permission))
            LUMO_THROW(EK_INTERNAL, nullptr);
        return true;
    }
    LUMO_CATCH_RAISE("UFSFileB::Open( ) file [%s] failed", path != nullptr ? path : "")
}

int UFSFileB::Read(void* buffer, int count, bool required)
{
    const int got = UFSRawFile::Read(buffer, count, required);
    // If 5 of 8 bytes arrive, this raises when required is set; otherwise the caller gets 5.
    if (got != count && required)
        LUMO_THROW(EK_EXTERNAL, "UFSFileB::Read( ) failed");
    return got;
}

int UFSFileB::Write(const void* buffer, int count)
{
    if (UFSRawFile::Write(buffer, count) != count)
        LUMO_THROW(EK_EXTERNAL, "UFSFileB::Write( ) failed");
    return count;
}

__int64 UFSFileB::Seek(__int64 offset, int origin)
{
    const __int64 position = UFSRawFile::Seek(offset, origin);
    if (position == -1)
        LUMO_THROW(EK_EXTERNAL, "UFSFileB::Seek failed");
    return position;
}

__int64 UFSFileB::Tell()
{
    const __int64 position = UFSRawFile::Tell();
    if (position == -1)
        LUMO_THROW(EK_EXTERNAL, "UFSFileB::Tell( ) failed");
    return position;
}

__int64 UFSFileB::Length()
{
    try {
        return UFSRawFile::Length();
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSFileB::Length( ) failed")
}

// The plain variant leaves the bytes as they are; coded variants override this.
void UFSFileB::Code(bool, void*, int, __int64)
{
}
