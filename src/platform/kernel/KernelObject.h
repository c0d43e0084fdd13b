// Kernel objects behind HANDLE values: processes, mutexes and folder
// listings. Handles are small numbers (multiples of 4), never reused within
// a process, kept in one process-wide table.
#pragma once

#include <memory>

#include <win/types.h>

namespace platform::detail {

class KernelObject {
public:
    virtual ~KernelObject() = default;

    // Waits until the object is signalled; WAIT_OBJECT_0, WAIT_ABANDONED,
    // WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
    virtual DWORD Wait(DWORD timeout_ms);

    // Called when one handle of the object is closed.
    virtual void HandleClosed() {}
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookUpHandle(HANDLE handle);
// Removes a handle; false (ERROR_INVALID_HANDLE) when it is unknown.
bool RemoveHandle(HANDLE handle);

template <typename T>
std::shared_ptr<T> LookUpHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(LookUpHandle(handle));
}

} // namespace platform::detail
