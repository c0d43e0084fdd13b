/*
 * Codes bytes by XOR with kKey, so the same pass decodes.
 */
#include <ufs/UFSFileB1.h>

void UFSFileB1::Code(bool, void* buffer, int count, __int64)
{
    auto* bytes = static_cast<BYTE*>(buffer);
    for (int i = 0; i < count; ++i)
        bytes[i] ^= kKey;
}
