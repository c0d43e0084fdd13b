// CGdiObject: the owner of one GDI object handle; the destructor deletes
// it. FromHandle gives the object that owns a handle (the one it was
// attached to), or a temporary wrapper that does not own it. Temporary
// wrappers live until DeleteTempMap, which the application calls when idle.
#pragma once

#include <win/gdi.h>

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // The handle of an object that may be null.
    static HGDIOBJ HandleOf(const CGdiObject* object) { return object ? object->m_hObject : nullptr; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
};
