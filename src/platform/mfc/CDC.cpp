/*
 * Wraps GDI device-context calls in an object that holds one handle, m_hDC. Attach and Detach keep
 * a shared handle map in step with that member, while FromHandle looks a handle up there and
 * supplies a temporary wrapper that DeleteTempMap later clears. Drawing methods hand m_hDC
 * straight to the global function of the same name. Selecting methods also translate the handle of
 * the replaced object back into a CGdiObject pointer, so a caller can restore it.
 */
#include <mfc/CDC.h>

#include "GdiHandleMap.h"

#include <mfc/CBitmap.h>
#include <mfc/CBrush.h>
#include <mfc/CFont.h>
#include <mfc/CPen.h>
#include <mfc/CRgn.h>
#include <platform/gdi_surface.h>

namespace {

// The map is a function-local static, so it is built on first use and is ready even for a CDC made
// during static initialisation.
GdiHandleMap<HDC, CDC>& Maps()
{
    static GdiHandleMap<HDC, CDC> maps;
    return maps;
}

// The cast is unchecked. It holds because GDI replaces an object with one of the same kind:
// selecting a pen returns the former pen, so T must match the kind just selected.
template <typename T>
T* Previous(HGDIOBJ h)
{
    return static_cast<T*>(CGdiObject::FromHandle(h));
}

}  // namespace

// Derived destructors run first. CClientDC, CWindowDC and CPaintDC detach there and give the DC
// back their own way, so m_hDC is null here and DeleteDC is not applied to a window's DC.
CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC)
{
    return Maps().FromHandle(hDC, [](HDC h) {
        // The handle is stored directly instead of through Attach, which would enter the wrapper
        // in the map as a permanent object.
        auto dc = std::make_unique<CDC>();
        dc->m_hDC = h;
        return dc;
    });
}

void CDC::DeleteTempMap()
{
    // The handle is cleared before the wrapper is destroyed; otherwise ~CDC would delete a DC that
    // the wrapper merely refers to.
    Maps().DeleteTemporary([](CDC& dc) { dc.m_hDC = nullptr; });
}

BOOL CDC::Attach(HDC hDC)
{
    // One object holds at most one DC. The null test also lets CreateCompatibleDC report a failed
    // creation as FALSE without a check of its own.
    if (m_hDC || !hDC)
        return FALSE;
    m_hDC = hDC;
    Maps().Attach(hDC, this);
    return TRUE;
}

// Ownership passes to the caller, who must release or delete the returned handle. An empty object
// returns null.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
        Maps().Detach(h, this);
    m_hDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach runs first, so the map no longer names the handle when GDI destroys it and may reuse
    // its value.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

// The returned pen may be a temporary object that idle processing deletes. Use it to restore the
// DC soon, and do not store it across messages.
CPen* CDC::SelectObject(CPen* pPen)
{
    return Previous<CPen>(::SelectObject(m_hDC, CGdiObject::HandleOf(pPen)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return Previous<CBrush>(::SelectObject(m_hDC, CGdiObject::HandleOf(pBrush)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return Previous<CFont>(::SelectObject(m_hDC, CGdiObject::HandleOf(pFont)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return Previous<CBitmap>(::SelectObject(m_hDC, CGdiObject::HandleOf(pBitmap)));
}

// A region has no previous object to return; the result is the region-type code of SelectClipRgn.
int CDC::SelectObject(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(CGdiObject::HandleOf(pRgn)));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // A region becomes the clip region; there is no previous object then.
    if (pObject && pObject->GetObjectType() == OBJ_REGION) {
        ::SelectClipRgn(m_hDC, static_cast<HRGN>(pObject->m_hObject));
        return nullptr;
    }
    return CGdiObject::FromHandle(::SelectObject(m_hDC, CGdiObject::HandleOf(pObject)));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    // A null stock handle leaves the DC's current selection alone and yields null.
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The point starts at zero, so a failed call returns (0, 0) and not indeterminate values.
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(CGdiObject::HandleOf(pRgn)));
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(CGdiObject::HandleOf(pBrush))); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(CGdiObject::HandleOf(pBrush))); }
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(CGdiObject::HandleOf(pRgn)), static_cast<HBRUSH>(CGdiObject::HandleOf(pBrush)));
}

BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, static_cast<HRGN>(CGdiObject::HandleOf(pRgn))); }

// An opaque text call with no characters paints just the rectangle in the background colour, so no
// brush is created. The DC's background colour remains clr afterwards; callers that need the old
// one must save it.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Width and height become edges: x 10, y 20, cx 30, cy 40 gives the rectangle 10, 20, 40, 60.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source is passed on for raster operations that read no source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

int CDC::SetDIBitsToDevice(int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT uStartScan,
                           UINT cScanLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT fuColorUse)
{
    return ::SetDIBitsToDevice(m_hDC, xDest, yDest, w, h, xSrc, ySrc, uStartScan, cScanLines, lpvBits, lpbmi, fuColorUse);
}

int CDC::StretchDIBits(int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                       int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage, DWORD dwRop)
{
    return ::StretchDIBits(m_hDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight, lpBits,
                           lpBitsInfo, iUsage, dwRop);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    // The count comes from the string object, not from a search for the terminator.
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
BOOL CDC::TextOut(int x, int y, const CString& str) { return ::TextOut(m_hDC, x, y, str, str.GetLength()); }
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) { return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat); }
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return ::DrawText(m_hDC, str, str.GetLength(), lpRect, nFormat); }

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Stays 0 by 0 if the measurement fails.
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    // The string converts to LPCTSTR and the two arguments select the other overload, so this does
    // not call itself.
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }

// The brush is built on the first call and shared by later ones. Callers must not delete it.
CBrush* CDC::GetHalftoneBrush()
{
    static CBrush* brush = [] {
        WORD rows[8];
        // Even rows are 0x5555 and odd rows 0x5555 << 1 = 0xAAAA, so set pixels alternate along
        // both axes like a chessboard. Both bytes of a row are equal, so byte order does not
        // affect the 8 pixels used.
        for (int i = 0; i < 8; ++i)
            rows[i] = static_cast<WORD>(0x5555 << (i & 1));
        CBitmap bits;
        auto* made = new CBrush();  // kept for the life of the process
        // If the bitmap cannot be made, the brush object is still returned, but without a GDI
        // handle.
        if (bits.CreateBitmap(8, 8, 1, 1, rows)) {
            made->CreatePatternBrush(&bits);
            platform::KeepForProcess(made->m_hObject);
        }
        return made;
    }();
    return brush;
}
