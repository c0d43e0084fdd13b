// The handle table, the stock objects, and the calls on pens, brushes,
// bitmaps and object handles in general.
#include "DeviceContext.h"

#include <platform/gdi_surface.h>
#include <win/gdi.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>

namespace platform::gdi {
namespace {

// Owns every object that has a handle. The live count must change together with the map and the
// stock flag, which AddObject, RemoveObject and KeepForProcess see to.
struct Table {
    std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
    // Starts at 1 so that the first handle is 4 and no object gets the null handle.
    std::uintptr_t next = 1;
    size_t live = 0;  // objects that are not stock
};

Table& TheTable()
{
    static Table table;
    return table;
}

// The handle is only a number to look up and is never followed as a pointer, so any value a
// program passes in can be tested.
std::uintptr_t Key(HGDIOBJ handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace

HGDIOBJ AddObject(std::shared_ptr<Object> object)
{
    Table& t = TheTable();
    // Handle values step by 4 and are never reused, so a stale handle is
    // refused and never names a newer object.
    const std::uintptr_t key = (t.next++) << 2;
    // The stock flag must be set before the object gets here; AddStock does so, which keeps stock
    // objects out of the count.
    if (!object->stock)
        ++t.live;
    t.objects.emplace(key, std::move(object));
    return reinterpret_cast<HGDIOBJ>(key);
}

// The caller shares ownership, so the object outlives a RemoveObject made while the pointer is
// still held.
std::shared_ptr<Object> FindObject(HGDIOBJ handle)
{
    Table& t = TheTable();
    auto it = t.objects.find(Key(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

// False means only that the handle is unknown. A stock object reports success and stays in the
// table, so programs may delete stock handles without effect.
bool RemoveObject(HGDIOBJ handle)
{
    Table& t = TheTable();
    auto it = t.objects.find(Key(handle));
    if (it == t.objects.end())
        return false;
    if (it->second->stock)
        return true;  // stock objects are never deleted
    t.objects.erase(it);
    --t.live;
    return true;
}

void Complain(const char* function, const char* what, long long value)
{
    std::fprintf(stderr, "gdi: %s: %s (%lld)\n", function, what, value);
}

namespace {

template <typename T>
HGDIOBJ AddStock(std::shared_ptr<T> object)
{
    object->stock = true;
    return AddObject(std::move(object));
}

std::shared_ptr<PenObject> MakePen(int style, int width, COLORREF color)
{
    auto pen = std::make_shared<PenObject>();
    pen->style = style;
    pen->width = width;
    // Keeps the three color bytes and drops the top one: 0x02112233 is stored as 0x00112233.
    pen->color = color & 0x00FFFFFFu;
    return pen;
}

std::shared_ptr<BrushObject> MakeSolid(COLORREF color)
{
    auto brush = std::make_shared<BrushObject>();
    brush->color = color & 0x00FFFFFFu;
    return brush;
}

std::shared_ptr<FontObject> MakeFont(LONG height, LONG weight, const char* face, BYTE family)
{
    auto font = std::make_shared<FontObject>();
    font->logfont.lfHeight = height;
    font->logfont.lfWeight = weight;
    font->logfont.lfCharSet = DEFAULT_CHARSET;
    font->logfont.lfPitchAndFamily = family;
    std::strncpy(font->logfont.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// Indexed directly by the Windows constants; each array has one element more than its highest
// index. Entries not filled in, such as DEFAULT_PALETTE, stay null and GetStockObject refuses
// them.
struct Stock {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
    HGDIOBJ default_bitmap = nullptr;
    HBRUSH sys_brushes[COLOR_INFOBK + 1] = {};
};

// The position is the COLOR_ constant, so the order must not change: COLOR_WINDOW, 5, is white,
// and COLOR_INFOBK, the last, is the pale yellow.
const COLORREF kSysColors[COLOR_INFOBK + 1] = {
    RGB(200, 200, 200), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
};

// Built on first use, so the handle values of stock objects depend on how many objects were
// created before; nothing may rely on fixed numbers.
Stock& TheStock()
{
    static Stock stock = [] {
        Stock s;
        s.objects[WHITE_BRUSH] = AddStock(MakeSolid(RGB(255, 255, 255)));
        s.objects[LTGRAY_BRUSH] = AddStock(MakeSolid(RGB(192, 192, 192)));
        s.objects[GRAY_BRUSH] = AddStock(MakeSolid(RGB(128, 128, 128)));
        s.objects[DKGRAY_BRUSH] = AddStock(MakeSolid(RGB(64, 64, 64)));
        s.objects[BLACK_BRUSH] = AddStock(MakeSolid(RGB(0, 0, 0)));
        auto null_brush = MakeSolid(0);
        null_brush->style = BS_NULL;
        s.objects[NULL_BRUSH] = AddStock(null_brush);
        s.objects[WHITE_PEN] = AddStock(MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
        s.objects[BLACK_PEN] = AddStock(MakePen(PS_SOLID, 1, RGB(0, 0, 0)));
        s.objects[NULL_PEN] = AddStock(MakePen(PS_NULL, 1, 0));
        s.objects[OEM_FIXED_FONT] = AddStock(MakeFont(12, FW_NORMAL, "", FF_MODERN | FIXED_PITCH));
        s.objects[ANSI_FIXED_FONT] = AddStock(MakeFont(12, FW_NORMAL, "", FF_MODERN | FIXED_PITCH));
        s.objects[ANSI_VAR_FONT] = AddStock(MakeFont(12, FW_NORMAL, "", FF_SWISS | VARIABLE_PITCH));
        s.objects[SYSTEM_FONT] = AddStock(MakeFont(16, FW_BOLD, "", FF_SWISS | VARIABLE_PITCH));
        s.objects[DEVICE_DEFAULT_FONT] = AddStock(MakeFont(16, FW_BOLD, "", FF_SWISS | VARIABLE_PITCH));
        s.objects[SYSTEM_FIXED_FONT] = AddStock(MakeFont(16, FW_NORMAL, "", FF_MODERN | FIXED_PITCH));
        // The negative height asks for an em of 11 pixels; the positive heights above ask for a
        // whole cell of ascent plus descent.
        s.objects[DEFAULT_GUI_FONT] = AddStock(MakeFont(-11, FW_NORMAL, "", FF_SWISS | VARIABLE_PITCH));
        auto bitmap = std::make_shared<BitmapObject>();
        // One monochrome pixel. Its depth of 1 is what CreateCompatibleBitmap checks for in a
        // memory DC.
        bitmap->pixels = std::make_shared<Surface>(1, 1);
        bitmap->pixels->SetTracksDirty(false);
        bitmap->bits_per_pixel = 1;
        s.default_bitmap = AddStock(bitmap);
        // The system color brushes are stock as well, so DeleteObject on a handle from
        // GetSysColorBrush does not remove it.
        for (int i = 0; i <= COLOR_INFOBK; ++i)
            s.sys_brushes[i] = static_cast<HBRUSH>(AddStock(MakeSolid(kSysColors[i])));
        return s;
    }();
    return stock;
}

}  // namespace

HGDIOBJ DefaultBitmap()
{
    return TheStock().default_bitmap;
}

}  // namespace platform::gdi

using namespace platform::gdi;
using platform::Surface;

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    const int style = iStyle & PS_STYLE_MASK;
    if (style != PS_SOLID && style != PS_DOT && style != PS_NULL && style != PS_DASH && style != PS_INSIDEFRAME) {
        Complain("CreatePen", "unsupported pen style", iStyle);
        return nullptr;
    }
    // Only reported: the pen is still created, from its style bits alone.
    if (iStyle & ~PS_STYLE_MASK)
        Complain("CreatePen", "pen end cap and join flags are ignored", iStyle);
    // An inside-frame pen is stored as solid, and GetObject reports it so. Widths below 1 become
    // 1, so the usual width of 0 draws one pixel.
    return static_cast<HPEN>(AddObject(MakePen(style == PS_INSIDEFRAME ? PS_SOLID : style, cWidth < 1 ? 1 : cWidth, color)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(AddObject(MakeSolid(color)));
}

// The pixels are copied into the brush, so the bitmap may be changed or deleted afterwards.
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
    // In a bitmap 3 pixels wide, column 5 reads 5 % 3 = 2. The size test in the loop prevents a
    // remainder by zero.
    const Surface& s = *bitmap->pixels;
    // Windows uses the top-left 8 x 8 pixels; a smaller bitmap repeats.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            brush->pattern[y * 8 + x] = s.Width() && s.Height() ? s.Pixel(x % s.Width(), y % s.Height()) : 0;
    return static_cast<HBRUSH>(AddObject(brush));
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || (nBitCount != 1 && nBitCount != 32)) {
        Complain("CreateBitmap", "unsupported size, planes or bit count", nBitCount);
        return nullptr;
    }
    // The result is the shared stock bitmap, not a new one; DeleteObject does not remove it.
    if (nWidth == 0 || nHeight == 0)
        return static_cast<HBITMAP>(DefaultBitmap());
    // 32 bits a pixel whatever the bit count: refuse what memory cannot hold
    // instead of failing inside the allocation.
    constexpr long long kMaxPixels = 1LL << 28;
    // Widened before multiplying, because 65536 x 65536 would overflow an int. 16384 x 16384 is
    // exactly the limit and is still accepted.
    if (static_cast<long long>(nWidth) * nHeight > kMaxPixels) {
        Complain("CreateBitmap", "bitmap too large", static_cast<long long>(nWidth) * nHeight);
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->bits_per_pixel = static_cast<int>(nBitCount);
    try {
        bitmap->pixels = std::make_shared<Surface>(nWidth, nHeight);
    } catch (const std::bad_alloc&) {
        Complain("CreateBitmap", "out of memory for the pixels", static_cast<long long>(nWidth) * nHeight);
        return nullptr;
    }
    bitmap->pixels->SetTracksDirty(false);
    std::uint32_t* px = bitmap->pixels->Pixels();
    // With no source bits, every pixel becomes 0. Rows of 1-bit data take whole 16-bit words: a
    // width of 17 gives (17 + 15) / 16 = 2 words, or 4 bytes.
    const auto* bytes = static_cast<const std::uint8_t*>(lpBits);
    // Device-dependent bitmap rows are padded to 16 bits.
    const size_t stride = nBitCount == 1 ? ((static_cast<size_t>(nWidth) + 15) / 16) * 2 : static_cast<size_t>(nWidth) * 4;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            std::uint32_t p = 0;
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5. In
            // 32-bit data the fourth byte is ignored, so bytes 11 22 33 44 in hex give 0x332211.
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
    // CreateBitmap does the size checks, so a zero size gives the stock bitmap here too.
    return CreateBitmap(cx, cy, 1, mono ? 1 : 32, nullptr);
}

HGDIOBJ WINAPI GetStockObject(int i)
{
    if (i < 0 || i > DEFAULT_GUI_FONT || !TheStock().objects[i]) {
        Complain("GetStockObject", "unknown stock object", i);
        return nullptr;
    }
    return TheStock().objects[i];
}

BOOL WINAPI DeleteObject(HGDIOBJ ho)
{
    // Device contexts are refused here and stay in the table. The kind is tested before the cast
    // to BitmapObject, which is valid for bitmaps alone.
    auto object = FindObject(ho);
    if (!object || object->kind == Kind::Dc)
        return FALSE;
    if (object->kind == Kind::Bitmap && static_cast<BitmapObject&>(*object).selected_count > 0)
        return FALSE;  // Windows refuses to delete a bitmap selected into a DC
    return RemoveObject(ho) ? TRUE : FALSE;
}

int WINAPI GetObject(HANDLE h, int c, LPVOID pv)
{
    auto object = FindObject(h);
    if (!object)
        return 0;
    // With no buffer the answer is the size needed. Otherwise at most c bytes are copied and
    // counted, so a short buffer gets the start of the record, and a c of zero or less gets
    // nothing.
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
        // Uses the same 16-bit row padding as CreateBitmap, so a monochrome width of 17 reports 4
        // bytes; the two must agree for callers that size their buffers from this.
        bm.bmWidthBytes = b.bits_per_pixel == 1 ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
        return give(bm);
    }
    case Kind::Pen: {
        const auto& p = static_cast<const PenObject&>(*object);
        // LOGPEN carries the width in the x of a POINT; y is unused.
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
    default:
        return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ h)
{
    auto object = FindObject(h);
    if (!object)
        return 0;
    if (object->kind == Kind::Dc)
        return static_cast<const DcObject&>(*object).memory ? OBJ_MEMDC : OBJ_DC;
    // The value of Kind is handed out unchanged as the Windows type code, so renumbering that enum
    // would change what programs see. Device contexts are split by their memory flag instead.
    return static_cast<DWORD>(object->kind);
}

DWORD WINAPI GetSysColor(int nIndex)
{
    // The 0 for a bad index is also the value of black, so callers cannot tell the two apart;
    // GetSysColorBrush returns null instead.
    if (nIndex < 0 || nIndex > COLOR_INFOBK)
        return 0;
    return kSysColors[nIndex];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex > COLOR_INFOBK)
        return nullptr;
    return TheStock().sys_brushes[nIndex];
}

namespace platform {

// Stock objects and those passed to KeepForProcess are not counted, so what remains are objects
// that programs have yet to delete.
size_t LiveGdiObjectCount()
{
    return TheTable().live;
}

// Turns an ordinary object into a stock one, which DeleteObject then leaves in place. Returning
// early for stock objects keeps a second call from lowering the unsigned count twice.
void KeepForProcess(HGDIOBJ object)
{
    Table& t = TheTable();
    auto it = t.objects.find(Key(object));
    if (it == t.objects.end() || it->second->stock)
        return;
    it->second->stock = true;
    --t.live;
}

}  // namespace platform
