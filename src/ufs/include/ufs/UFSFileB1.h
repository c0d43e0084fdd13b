// Variant "UFS B1": every data byte combined by exclusive-or with one fixed
// key byte.
#pragma once

#include <ufs/UFSFileCoded.h>

class UFSFileB1 : public UFSFileCoded {
public:
    static constexpr BYTE kKey = 0xA5;

    // Its own inverse; encode and position do not matter.
    void Code(bool encode, void* buffer, int count, __int64 position) override;
};
