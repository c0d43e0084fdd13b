/*
 * Keeps the table that turns HANDLE values into shared kernel objects, and builds closing and
 * waiting on it. LookUpHandle returns a shared pointer, so an object in use survives when another
 * thread closes its handle. The table's guard covers the map and the counter, and is released
 * before an object's own Wait or HandleClosed runs.
 */
#include "KernelObject.h"

#include <map>
#include <mutex>

#include <win/error.h>
#include <win/handle.h>
#include <win/sync.h>

namespace platform::detail {
namespace {

struct HandleTable {
    std::mutex guard;
    // Starts above zero, so the first handles are 0x100 and 0x104 and none of them looks like a
    // null handle.
    std::uintptr_t next = 0x100;
    std::map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
};

// Never destroyed: objects of other modules may close handles while the
// process shuts down.
HandleTable& Table()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

} // namespace

// The answer for objects that cannot be waited on; a waitable type overrides it.
DWORD KernelObject::Wait(DWORD)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object)
{
    auto& table = Table();
    std::lock_guard lock(table.guard);
    std::uintptr_t value = table.next;
    table.next += 4;
    table.objects[value] = std::move(object);
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookUpHandle(HANDLE handle)
{
    auto& table = Table();
    std::lock_guard lock(table.guard);
    auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == table.objects.end() ? nullptr : found->second;
}

bool RemoveHandle(HANDLE handle)
{
    // Declared outside the locked block so that HandleClosed, and the destructor if this was the
    // last reference, run unlocked and may use the table themselves.
    std::shared_ptr<KernelObject> object;
    {
        auto& table = Table();
        std::lock_guard lock(table.guard);
        auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        object = std::move(found->second);
        table.objects.erase(found);
    }
    object->HandleClosed();
    return true;
}

} // namespace platform::detail

BOOL CloseHandle(HANDLE hObject)
{
    return platform::detail::RemoveHandle(hObject) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    auto object = platform::detail::LookUpHandle(hHandle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->Wait(dwMilliseconds);
}
