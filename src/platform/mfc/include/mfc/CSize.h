// CSize: a SIZE with MFC's constructors and arithmetic, which saturates at
// the ends of the int range.
#pragma once

#include <platform/saturating.h>
#include <win/types.h>

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
    // Packed as a message parameter: cx in the low word, cy in the high word.
    explicit CSize(DWORD dwSize) : SIZE{static_cast<short>(LOWORD(dwSize)), static_cast<short>(HIWORD(dwSize))} {}

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { *this = *this + size; }
    void operator-=(SIZE size) { *this = *this - size; }
    CSize operator+(SIZE size) const
    {
        return CSize(platform::SaturatingAdd(cx, size.cx), platform::SaturatingAdd(cy, size.cy));
    }
    CSize operator-(SIZE size) const
    {
        return CSize(platform::SaturatingSub(cx, size.cx), platform::SaturatingSub(cy, size.cy));
    }
    CSize operator-() const { return CSize(platform::SaturatingNeg(cx), platform::SaturatingNeg(cy)); }
};
