/*
 * Compares a folder's free megabytes with a declared byte count, rounded up: 1,048,577 bytes count
 * as 2.
 */
#include <ins/INSProductRoom.h>

#include <ufs/Folders.h>

ULONGLONG INSRoundedUpMB(ULONGLONG declared_bytes)
{
    constexpr ULONGLONG kMiB = 1024 * 1024;
    return declared_bytes / kMiB + (declared_bytes % kMiB != 0);
}

bool INSProductFits(const std::string& folder, ULONGLONG declared_bytes)
{
    return FreeSpaceMB(folder.c_str()) >= INSRoundedUpMB(declared_bytes);
}
