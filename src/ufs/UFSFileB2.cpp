/*
 * Swaps each byte's halves, 0x3A becoming 0xA3; a second pass restores it.
 */
#include <ufs/UFSFileB2.h>

void UFSFileB2::Code(bool, void* buffer, int count, __int64)
{
    auto* bytes = static_cast<BYTE*>(buffer);
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<BYTE>((bytes[i] << 4) | (bytes[i] >> 4));
}
