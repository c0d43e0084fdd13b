// The calls on pens, brushes, bitmaps and object handles in general.
#include "Complain.h"
#include "DeviceContext.h"
#include "StockObjects.h"

#include <platform/gdi_surface.h>
#include <win/gdi.h>

#include <cstring>
#include <new>

using namespace platform::gdi;
using platform::Surface;

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    const int style = iStyle & PS_STYLE_MASK;
    if (style != PS_SOLID && style != PS_DOT && style != PS_NULL && style != PS_DASH && style != PS_INSIDEFRAME) {
        Complain("CreatePen", "unsupported pen style", iStyle);
        return nullptr;
    }
    // The flags are reported but do not stop the call: the pen is still made from the style alone.
    if (iStyle & ~PS_STYLE_MASK)
        Complain("CreatePen", "pen end cap and join flags are ignored", iStyle);
    // PS_INSIDEFRAME is passed on as a solid pen, and a width of 0 or less as 1.
    return static_cast<HPEN>(AddObject(MakePen(style == PS_INSIDEFRAME ? PS_SOLID : style, cWidth < 1 ? 1 : cWidth, color)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(AddObject(MakeSolid(color)));
}

// The pattern is copied out of the bitmap, so later changes to the bitmap, or its deletion, do not
// reach the brush.
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm)
{
    auto bitmap = Find<BitmapObject>(hbm, Kind::Bitmap);
    if (!bitmap) {
        Complain("CreatePatternBrush", "not a live bitmap handle");
        return nullptr;
    }
    auto brush = std::make_shared<BrushObject>();
    brush->style = BS_PATTERN;
    brush->monochrome = bitmap->bits_per_pixel == 1;
    // A bitmap 3 pixels wide fills the columns 0 1 2 0 1 2 0 1. The size test in the loop keeps an
    // empty surface from causing a modulo by zero; its pattern is all 0.
    const Surface& s = *bitmap->pixels;
    // Windows uses the top-left 8 x 8 pixels; a smaller bitmap repeats.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            brush->pattern[y * 8 + x] = s.Width() && s.Height() ? s.Pixel(x % s.Width(), y % s.Height()) : 0;
    return static_cast<HBRUSH>(AddObject(brush));
}

// Pixels are stored as 32 bits for both depths, and the requested bit count is kept beside them so
// that GetObject and CreatePatternBrush can still tell a monochrome bitmap.
HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || (nBitCount != 1 && nBitCount != 32)) {
        Complain("CreateBitmap", "unsupported size, planes or bit count", nBitCount);
        return nullptr;
    }
    // A zero side is not an error: the caller gets the handle from DefaultBitmap, and no surface
    // is made here.
    if (nWidth == 0 || nHeight == 0)
        return static_cast<HBITMAP>(DefaultBitmap());
    // 32 bits a pixel whatever the bit count: refuse what memory cannot hold
    // instead of failing inside the allocation.
    constexpr long long kMaxPixels = 1LL << 28;
    // Multiplied as long long because the product of two ints can overflow: 65536 x 65536 is 2^32.
    // The limit itself comes to 1 GiB of pixels.
    if (static_cast<long long>(nWidth) * nHeight > kMaxPixels) {
        Complain("CreateBitmap", "bitmap too large", static_cast<long long>(nWidth) * nHeight);
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->bits_per_pixel = static_cast<int>(nBitCount);
    // A size under the limit may still not fit in memory; this turns that into a null handle, so
    // the exception does not reach the caller.
    try {
        bitmap->pixels = std::make_shared<Surface>(nWidth, nHeight);
    } catch (const std::bad_alloc&) {
        Complain("CreateBitmap", "out of memory for the pixels", static_cast<long long>(nWidth) * nHeight);
        return nullptr;
    }
    bitmap->pixels->SetTracksDirty(false);
    std::uint32_t* px = bitmap->pixels->Pixels();
    const auto* bytes = static_cast<const std::uint8_t*>(lpBits);
    // Device-dependent bitmap rows are padded to 16 bits.
    const size_t stride = nBitCount == 1 ? ((static_cast<size_t>(nWidth) + 15) / 16) * 2 : static_cast<size_t>(nWidth) * 4;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            // Without lpBits this 0 stands and the bitmap is black. A set bit in monochrome data
            // becomes white, and the fourth byte of a 32-bit pixel is not read.
            std::uint32_t p = 0;
            if (bytes && nBitCount == 1)
                p = (bytes[y * stride + x / 8] >> (7 - x % 8)) & 1 ? 0x00FFFFFFu : 0;
            else if (bytes)
                p = (bytes[y * stride + x * 4] | (bytes[y * stride + x * 4 + 1] << 8) |
                     (bytes[y * stride + x * 4 + 2] << 16));
            px[static_cast<size_t>(y) * nWidth + x] = p;
        }
    }
    return static_cast<HBITMAP>(AddObject(bitmap));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    auto dc = FindDc(hdc);
    if (!dc) {
        Complain("CreateCompatibleBitmap", "not a live device context");
        return nullptr;
    }
    // A memory DC with its default monochrome bitmap gives monochrome
    // bitmaps, as on Windows; everything else is 32 bits.
    const bool mono = dc->memory && dc->state.bitmap.object && dc->state.bitmap.object->bits_per_pixel == 1;
    // Size checks are left to CreateBitmap, so a bad cx or cy is reported under that name. The
    // null bits leave the new bitmap black.
    return CreateBitmap(cx, cy, 1, mono ? 1 : 32, nullptr);
}

// Refuses unknown handles, device contexts and bitmaps that are still selected. Pens, brushes and
// fonts in use are not refused: whoever shares the object keeps it alive after the handle is gone.
BOOL WINAPI DeleteObject(HGDIOBJ ho)
{
    auto object = FindObject(ho);
    if (!object || object->kind == Kind::Dc)
        return FALSE;
    if (object->kind == Kind::Bitmap && static_cast<BitmapObject&>(*object).selected_count > 0)
        return FALSE;  // Windows refuses to delete a bitmap selected into a DC
    // TRUE does not prove that the handle is gone, since RemoveObject also reports success for a
    // stock object and keeps it.
    return RemoveObject(ho) ? TRUE : FALSE;
}

int WINAPI GetObject(HANDLE h, int c, LPVOID pv)
{
    auto object = FindObject(h);
    if (!object)
        return 0;
    // Shared last step of the cases below. A null pv asks only for the record's size; otherwise at
    // most c bytes are copied and their count is returned. With c = 10 a longer record is cut to
    // its first 10 bytes, and with c of 0 or less nothing is written.
    auto give = [&](const auto& record) {
        const int size = static_cast<int>(sizeof(record));
        if (!pv)
            return size;
        const int n = c < size ? c : size;
        if (n <= 0)
            return 0;
        std::memcpy(pv, &record, static_cast<size_t>(n));
        return n;
    };
    switch (object->kind) {
    case Kind::Bitmap: {
        const auto& b = static_cast<const BitmapObject&>(*object);
        BITMAP bm{};
        bm.bmWidth = b.pixels->Width();
        bm.bmHeight = b.pixels->Height();
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b.bits_per_pixel);
        // Describes the row layout CreateBitmap takes as input, not the 32-bit storage: 17
        // monochrome pixels give (17 + 15) / 16 * 2 = 4 bytes.
        bm.bmWidthBytes = b.bits_per_pixel == 1 ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
        return give(bm);
    }
    case Kind::Pen: {
        const auto& p = static_cast<const PenObject&>(*object);
        // LOGPEN carries the width in the x of a POINT; the y is not used.
        LOGPEN lp{static_cast<UINT>(p.style), POINT{p.width, 0}, p.color};
        return give(lp);
    }
    case Kind::Brush: {
        const auto& b = static_cast<const BrushObject&>(*object);
        LOGBRUSH lb{static_cast<UINT>(b.style), b.color, 0};
        return give(lb);
    }
    case Kind::Font:
        return give(static_cast<const FontObject&>(*object).logfont);
    // Device contexts and regions have no record to give.
    default:
        return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ h)
{
    auto object = FindObject(h);
    if (!object)
        return 0;
    // Kind has a single value for device contexts, so the memory flag picks between the two codes.
    if (object->kind == Kind::Dc)
        return static_cast<const DcObject&>(*object).memory ? OBJ_MEMDC : OBJ_DC;
    // The Kind values are defined from the OBJ_ constants, so the cast gives the right code
    // directly.
    return static_cast<DWORD>(object->kind);
}
