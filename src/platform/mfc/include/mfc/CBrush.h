// CBrush: a GDI brush.
#pragma once

#include <mfc/CBitmap.h>
#include <mfc/CGdiObject.h>

// Makes solid and pattern brushes and hands each new handle to the base class through Attach,
// which makes this object its owner.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // The BOOL result is lost here; to learn of a failure, default-construct and call
    // CreateSolidBrush.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    explicit CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }

    static CBrush* FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreatePatternBrush(CBitmap* pBitmap)
    {
        // HandleOf turns a null pBitmap into a null handle instead of dereferencing it.
        return Attach(::CreatePatternBrush(static_cast<HBITMAP>(HandleOf(pBitmap))));
    }
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};
