#include "HandleTable.h"

#include <platform/gdi_surface.h>

#include <cstdint>
#include <unordered_map>

namespace platform::gdi {
namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
    std::uintptr_t next = 1;
    size_t live = 0;  // objects that are not stock
};

Table& TheTable()
{
    static Table table;
    return table;
}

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
    if (!object->stock)
        ++t.live;
    t.objects.emplace(key, std::move(object));
    return reinterpret_cast<HGDIOBJ>(key);
}

std::shared_ptr<Object> FindObject(HGDIOBJ handle)
{
    Table& t = TheTable();
    auto it = t.objects.find(Key(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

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

}  // namespace platform::gdi

namespace platform {

size_t LiveGdiObjectCount()
{
    return gdi::TheTable().live;
}

void KeepForProcess(HGDIOBJ object)
{
    gdi::Table& t = gdi::TheTable();
    auto it = t.objects.find(gdi::Key(object));
    if (it == t.objects.end() || it->second->stock)
        return;
    it->second->stock = true;
    --t.live;
}

}  // namespace platform
