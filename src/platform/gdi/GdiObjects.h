// The objects behind GDI handles: pens, brushes, bitmaps, fonts and regions
// (device contexts are in DeviceContext.h).
#pragma once

#include "FontEngine.h"
#include "HandleTable.h"

#include <platform/gdi_surface.h>
#include <win/gdi_defs.h>

#include <array>
#include <cstdint>
#include <memory>

namespace platform::gdi {

struct PenObject : Object {
    PenObject() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BitmapObject : Object {
    BitmapObject() : Object(Kind::Bitmap) {}
    std::shared_ptr<Surface> pixels;
    int bits_per_pixel = 32;  // 1 for monochrome bitmaps (pixels black or white)
    int selected_count = 0;   // a bitmap is selected into at most one DC
};

struct BrushObject : Object {
    BrushObject() : Object(Kind::Brush) {}
    int style = BS_SOLID;
    COLORREF color = 0;
    // Pattern brushes: an 8 x 8 pattern taken from the bitmap when the brush
    // was made. A monochrome pattern draws its 0 bits in the text colour and
    // its 1 bits in the background colour of the DC it is used in.
    bool monochrome = false;
    std::array<std::uint32_t, 64> pattern{};
};

struct FontObject : Object {
    FontObject() : Object(Kind::Font) {}
    LOGFONT logfont{};
    std::shared_ptr<FontFace> face;  // resolved on first use
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    Region region;
};

inline std::shared_ptr<PenObject> MakePen(int style, int width, COLORREF color)
{
    auto pen = std::make_shared<PenObject>();
    pen->style = style;
    pen->width = width;
    pen->color = color & 0x00FFFFFFu;
    return pen;
}

inline std::shared_ptr<BrushObject> MakeSolid(COLORREF color)
{
    auto brush = std::make_shared<BrushObject>();
    brush->color = color & 0x00FFFFFFu;
    return brush;
}

}  // namespace platform::gdi
