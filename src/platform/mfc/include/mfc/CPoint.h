// CPoint: a POINT with MFC's constructors, offsets and arithmetic, which
// saturates at the ends of the int range.
#pragma once

#include <mfc/CSize.h>
#include <platform/saturating.h>
#include <win/types.h>

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    // Not explicit, so a plain POINT converts by itself wherever a CPoint is expected.
    CPoint(POINT initPt) : POINT(initPt) {}
    CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // Packed as a message parameter: x in the low word, y in the high word,
    // both signed.
    explicit CPoint(LPARAM dwPoint) : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}

    void Offset(int xOffset, int yOffset)
    {
        x = platform::SaturatingAdd(x, xOffset);
        y = platform::SaturatingAdd(y, yOffset);
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { *this = *this - size; }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { *this = *this - CSize(point); }
    CPoint operator+(SIZE size) const { CPoint p(*this); p.Offset(size); return p; }
    CPoint operator-(SIZE size) const
    {
        return CPoint(platform::SaturatingSub(x, size.cx), platform::SaturatingSub(y, size.cy));
    }
    CPoint operator+(POINT point) const { CPoint p(*this); p.Offset(point); return p; }
    CSize operator-(POINT point) const
    {
        return CSize(platform::SaturatingSub(x, point.x), platform::SaturatingSub(y, point.y));
    }
    CPoint operator-() const { return CPoint(platform::SaturatingNeg(x), platform::SaturatingNeg(y)); }
};
