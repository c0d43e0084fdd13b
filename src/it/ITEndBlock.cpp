#include <it/ITEndBlock.h>

#include <base/Exception.h>
#include <ufs/UFSFileB.h>

void ITEndBlock::Read(UFSFileB& file)
{
    try {
        *this = ITEndBlock();
        // A file too short to hold a trailer keeps every field 0, which the
        // package check rejects as a wrong magic.
        if (file.Length() >= kSize) {
            BYTE raw[kSize];
            file.Seek(-kSize, 2);
            file.Read(raw, kSize, true);
            *this = Decode(raw);
        }
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITEndBlock::Read failed")
}
