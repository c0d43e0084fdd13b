// CRect: a RECT with MFC's members. Right and bottom are exclusive. The
// tests and set operations are the Windows rectangle functions of the same
// names (an intersection that is empty gives the empty rectangle 0, 0, 0, 0;
// an empty rectangle does not count in a union). Sizes, offsets and
// inflations saturate at the ends of the int range (platform/saturating.h).
#pragma once

#include <mfc/CPoint.h>
#include <mfc/CSize.h>
#include <platform/saturating.h>
#include <win/rect.h>
#include <win/types.h>

// Adds no data to RECT, so a CRect can go wherever a RECT pointer is expected. The edges are not
// kept in order: left may exceed right until NormalizeRect is called.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {}
    // The pointer is read at once and must not be null.
    CRect(LPCRECT lpSrcRect) : RECT(*lpSrcRect) {}
    // Point (10, 20) with size (30, 40) gives 10, 20, 40, 60. A negative size gives reversed
    // edges.
    CRect(POINT point, SIZE size)
        : RECT{point.x, point.y, platform::SaturatingAdd(point.x, size.cx), platform::SaturatingAdd(point.y, size.cy)}
    {
    }
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are reversed: left 30 and right 10 give -20.
    int Width() const { return platform::SaturatingSub(right, left); }
    int Height() const { return platform::SaturatingSub(bottom, top); }
    CSize Size() const { return CSize(Width(), Height()); }
    // The corners as points inside the rectangle's storage, as MFC gives
    // them, so that they can be changed or passed on as POINT pointers.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // Works because right and bottom are adjacent in RECT, in the x, y order of a POINT, and
    // CPoint adds no data of its own. The reference is valid only as long as the rectangle.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    CPoint CenterPoint() const { return CPoint(platform::Midpoint(left, right), platform::Midpoint(top, bottom)); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty means a width or height of zero or less, while null means four zero edges: 5, 5, 5, 9
    // is empty but not null.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The left and top edges count as inside: 0, 0, 10, 10 contains (0, 0) and (9, 9) but not (10,
    // 10). Reversed edges contain no point, so normalize first.
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }

    void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }

    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The members of r serve as four separate margins, not as a position.
    void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Positive amounts move each edge outwards: 10, 10, 20, 20 inflated by 1, 2, 3, 4 becomes 9,
    // 8, 23, 24. Negative amounts shrink it.
    void InflateRect(int l, int t, int r, int b)
    {
        left = platform::SaturatingSub(left, l);
        top = platform::SaturatingSub(top, t);
        right = platform::SaturatingAdd(right, r);
        bottom = platform::SaturatingAdd(bottom, b);
    }
    void DeflateRect(int x, int y) { DeflateRect(x, y, x, y); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
    // Nothing stops the edges from crossing: 0, 0, 10, 10 deflated by 6 on every side becomes 6,
    // 6, 4, 4, which counts as empty.
    void DeflateRect(int l, int t, int r, int b)
    {
        left = platform::SaturatingAdd(left, l);
        top = platform::SaturatingAdd(top, t);
        right = platform::SaturatingSub(right, r);
        bottom = platform::SaturatingSub(bottom, b);
    }

    // Each edge saturates by itself, so a move that reaches the end of the int range changes the
    // size: if right can move only 5 of 10 units while left moves all 10, the width drops by 5.
    void OffsetRect(int x, int y)
    {
        left = platform::SaturatingAdd(left, x);
        right = platform::SaturatingAdd(right, x);
        top = platform::SaturatingAdd(top, y);
        bottom = platform::SaturatingAdd(bottom, y);
    }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }

    // Each axis is swapped on its own: 30, 5, 10, 20 becomes 10, 5, 30, 20.
    void NormalizeRect()
    {
        if (left > right) { const LONG t = left; left = right; right = t; }
        if (top > bottom) { const LONG t = top; top = bottom; bottom = t; }
    }

    // Either operand may be this rectangle itself.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    // The result is the bounding rectangle, so it can cover area in neither operand: 0, 0, 10, 10
    // with 20, 20, 30, 30 gives 0, 0, 30, 30.
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    bool operator==(const RECT& r) const { return EqualRect(&r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // The operand's type picks the operation: a POINT or SIZE moves the rectangle, a rectangle
    // pointer inflates it.
    void operator+=(LPCRECT r) { InflateRect(r); }
    void operator-=(POINT point) { OffsetBack(point.x, point.y); }
    void operator-=(SIZE size) { OffsetBack(size.cx, size.cy); }
    void operator-=(LPCRECT r) { DeflateRect(r); }
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT point) const { CRect c(*this); c.OffsetRect(point); return c; }
    CRect operator-(POINT point) const { CRect c(*this); c.OffsetBack(point.x, point.y); return c; }
    CRect operator+(SIZE size) const { CRect c(*this); c.OffsetRect(size); return c; }
    CRect operator-(SIZE size) const { CRect c(*this); c.OffsetBack(size.cx, size.cy); return c; }
    CRect operator+(LPCRECT r) const { CRect c(*this); c.InflateRect(r); return c; }
    CRect operator-(LPCRECT r) const { CRect c(*this); c.DeflateRect(r); return c; }
    CRect operator&(const RECT& r) const { CRect c; c.IntersectRect(this, &r); return c; }
    CRect operator|(const RECT& r) const { CRect c; c.UnionRect(this, &r); return c; }

private:
    // Moves by minus (x, y) without negating INT_MIN.
    void OffsetBack(int x, int y)
    {
        // Subtracting directly stays exact where it can: left -10 moved back by INT_MIN gives
        // 2147483638.
        left = platform::SaturatingSub(left, x);
        right = platform::SaturatingSub(right, x);
        top = platform::SaturatingSub(top, y);
        bottom = platform::SaturatingSub(bottom, y);
    }
};
