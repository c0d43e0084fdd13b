/*
 * Builds a fixed set of brushes, pens, fonts and one bitmap a single time, then hands out their
 * handles by index. The first call that needs a handle fills the whole table behind TheStock();
 * later calls read the same handles from it. Colours come straight from a constant array that also
 * feeds the system brushes, so a colour and its brush agree at the same index.
 */
#include "StockObjects.h"

#include "Complain.h"
#include "GdiObjects.h"

#include <win/gdi.h>

#include <cstring>

namespace platform::gdi {
namespace {

template <typename T>
HGDIOBJ AddStock(std::shared_ptr<T> object)
{
    // The mark goes on before the object gets its handle, so no handle ever refers to an unmarked
    // stock object.
    object->stock = true;
    return AddObject(std::move(object));
}

// By GDI convention a positive height is that of the whole cell and a negative one that of the
// characters alone: -11 is 8 points at 96 dpi (8 * 96 / 72 = 10.67, rounded).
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

// Slots are indexed by the GDI constants themselves. An index with no object, such as 9 between
// NULL_PEN (8) and OEM_FIXED_FONT (10), stays null, and GetStockObject relies on that.
struct Stock {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
    HGDIOBJ default_bitmap = nullptr;
    HBRUSH sys_brushes[COLOR_INFOBK + 1] = {};
};

const COLORREF kSysColors[COLOR_INFOBK + 1] = {
    RGB(200, 200, 200), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
};

Stock& TheStock()
{
    // The language runs this initializer once, even with several threads. Nothing inside it may
    // call back into TheStock(), since re-entering a static's initialization is undefined.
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
        s.objects[DEFAULT_GUI_FONT] = AddStock(MakeFont(-11, FW_NORMAL, "", FF_SWISS | VARIABLE_PITCH));
        auto bitmap = std::make_shared<BitmapObject>();
        bitmap->pixels = std::make_shared<Surface>(1, 1);
        // Without this, drawing on the bitmap would gather a dirty area as a window surface does.
        bitmap->pixels->SetTracksDirty(false);
        bitmap->bits_per_pixel = 1;
        s.default_bitmap = AddStock(bitmap);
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

HGDIOBJ WINAPI GetStockObject(int i)
{
    // The range tests come first, so the table is never indexed out of bounds.
    if (i < 0 || i > DEFAULT_GUI_FONT || !TheStock().objects[i]) {
        Complain("GetStockObject", "unknown stock object", i);
        return nullptr;
    }
    return TheStock().objects[i];
}

DWORD WINAPI GetSysColor(int nIndex)
{
    // The 0 returned for a bad index is also a valid colour, black, so callers cannot tell the two
    // apart.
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
