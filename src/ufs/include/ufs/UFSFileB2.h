// Variant "UFS B2": every data byte stored with its two 4-bit halves
// swapped ("abc" is stored as 0x16 0x26 0x36).
#pragma once

#include <ufs/UFSFileCoded.h>

class UFSFileB2 : public UFSFileCoded {
public:
    // Its own inverse; encode and position do not matter.
    void Code(bool encode, void* buffer, int count, __int64 position) override;
};
