// The objects behind GDI handles and the process-wide handle table.
//
// A handle value is a number that is never reused, so a handle that was
// deleted is refused instead of reaching another object. Objects are shared:
// a device context keeps what it has selected alive even when the handle has
// been deleted meanwhile, so nothing is ever used after it was freed.
#pragma once

#include "FontEngine.h"

#include <platform/gdi_surface.h>
#include <win/gdi_defs.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

enum class Kind { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Dc = OBJ_DC, Font = OBJ_FONT, Bitmap = OBJ_BITMAP, Region = OBJ_REGION };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
};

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

struct DcObject;

// Handle table operations.
HGDIOBJ AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(HGDIOBJ handle);
template <typename T>
std::shared_ptr<T> Find(HGDIOBJ handle, Kind kind)
{
    std::shared_ptr<Object> o = FindObject(handle);
    if (!o || o->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(o);
}
bool RemoveObject(HGDIOBJ handle);

std::shared_ptr<FontFace> ResolveFont(FontObject& font);
// The stock 1 x 1 monochrome bitmap of a new memory DC.
HGDIOBJ DefaultBitmap();

// Reports a refused call or an unsupported argument on standard error.
void Complain(const char* function, const char* what, long long value = 0);

}  // namespace platform::gdi
