// The process-wide table of GDI handles and the objects behind them.
//
// A handle value is a number that is never reused, so a handle that was
// deleted is refused instead of reaching another object. Objects are shared:
// whoever holds one (a device context that has selected it) keeps it alive
// after its handle is deleted, so nothing is ever used after it was freed.
#pragma once

#include <win/gdi_defs.h>

#include <memory>

namespace platform::gdi {

enum class Kind { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Dc = OBJ_DC, Font = OBJ_FONT, Bitmap = OBJ_BITMAP, Region = OBJ_REGION };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
};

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
// FALSE for a handle that is not in the table; stock objects stay.
bool RemoveObject(HGDIOBJ handle);

}  // namespace platform::gdi
