/*
 * Hands out heap blocks through the Win32 global memory calls. GlobalAlloc marks each header, and
 * the other calls find that header through HeaderOf and refuse a handle without the mark. Locking
 * only counts; it never moves a block or keeps GlobalFree from releasing it.
 */
#include <win/error.h>
#include <win/memory.h>

#include "HostError.h"

#include <cstdlib>
#include <cstring>
#include <new>

// A block is one allocation: a header followed by the data. The handle is
// the data's address, so fixed and moveable blocks work alike and
// GlobalLock hands out the handle itself.

namespace {

constexpr std::uint32_t kMagic = 0x474D454Du;

// The alignment also makes the header's size a multiple of 16, so the data behind it stays
// aligned.
struct alignas(16) BlockHeader {
    std::uint32_t magic;
    std::uint32_t locks;
    SIZE_T size;
};

// Reads the bytes just before the handle, so these must be readable; a pointer into the middle of
// a block does not work.
BlockHeader* HeaderOf(HGLOBAL handle)
{
    if (!handle)
        return nullptr;
    auto* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(handle) - sizeof(BlockHeader));
    return header->magic == kMagic ? header : nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    const UINT known = GMEM_MOVEABLE | GMEM_ZEROINIT;
    if (uFlags & ~known)
        platform::detail::ReportUnsupported("GlobalAlloc", "flags", uFlags & ~known);
    // Without this test the sum could wrap around and yield a block far too small.
    if (dwBytes > SIZE_MAX - sizeof(BlockHeader)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void* memory = (uFlags & GMEM_ZEROINIT) ? std::calloc(1, sizeof(BlockHeader) + dwBytes)
                                            : std::malloc(sizeof(BlockHeader) + dwBytes);
    if (!memory) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* header = new (memory) BlockHeader{kMagic, 0, dwBytes};
    return reinterpret_cast<char*>(header) + sizeof(BlockHeader);
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    BlockHeader* header = HeaderOf(hMem);
    if (!header) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++header->locks;
    return hMem;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    BlockHeader* header = HeaderOf(hMem);
    if (!header)
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    if (header->locks > 0)
        --header->locks;
    // FALSE means both "no longer locked" and "failed"; the last error tells them apart. After two
    // locks, the first unlock returns TRUE and the second FALSE with ERROR_SUCCESS.
    SetLastError(ERROR_SUCCESS);
    return header->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    BlockHeader* header = HeaderOf(hMem);
    if (!header) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    header->magic = 0;
    std::free(header);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    BlockHeader* header = HeaderOf(hMem);
    if (!header) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return header->size;
}
