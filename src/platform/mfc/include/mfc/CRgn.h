// CRgn: a GDI region.
#pragma once

#include <mfc/CGdiObject.h>

// Creates regions through Attach and passes its handle to the GDI region functions for changes and
// tests.
class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
    operator HRGN() const { return static_cast<HRGN>(GetSafeHandle()); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    // Reshapes the region already held and creates none, so one of the Create functions must have
    // succeeded first.
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // This object receives the result and must already hold a region, whose old contents are
    // replaced. A null pRgn2 becomes a null handle, which suits RGN_COPY, as that mode reads the
    // first source alone.
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode)
    {
        return ::CombineRgn(*this, static_cast<HRGN>(HandleOf(pRgn1)),
                            static_cast<HRGN>(HandleOf(pRgn2)), nCombineMode);
    }
    BOOL EqualRgn(CRgn* pRgn) const { return ::EqualRgn(*this, static_cast<HRGN>(HandleOf(pRgn))); }
    // The result is a region type, not a BOOL: an empty region gives NULLREGION, which is nonzero,
    // so compare with ERROR to detect failure.
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
};
