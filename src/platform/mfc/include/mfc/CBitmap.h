// CBitmap: a GDI bitmap.
#pragma once

#include <mfc/CGdiObject.h>

class CDC;

class CBitmap : public CGdiObject {
public:
    // The cast is unchecked, so pass only bitmap handles. Null gives null, and a wrapper for an
    // unowned handle must not be kept past DeleteTempMap.
    static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }

    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        // Call this on an object that holds no handle, since Attach refuses a second one.
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
};
