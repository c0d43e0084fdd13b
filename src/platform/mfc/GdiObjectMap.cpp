// CGdiObject's handle map: FromHandle, Attach and Detach, and the temporary
// wrappers of the matching drawing class for handles no object owns.
#include "GdiHandleMap.h"

#include <mfc/CBitmap.h>
#include <mfc/CBrush.h>
#include <mfc/CFont.h>
#include <mfc/CGdiObject.h>
#include <mfc/CPen.h>
#include <mfc/CRgn.h>

namespace {

// The map is built on first use, so an object attached during another file's static initialisation
// still finds it ready.
GdiHandleMap<HGDIOBJ, CGdiObject>& Maps()
{
    static GdiHandleMap<HGDIOBJ, CGdiObject> maps;
    return maps;
}

std::unique_ptr<CGdiObject> MakeWrapper(HGDIOBJ h)
{
    std::unique_ptr<CGdiObject> wrapper;
    // The wrapper's class must match the handle's kind, because FromHandle in classes such as
    // CBitmap and CFont downcasts the result without a check.
    switch (::GetObjectType(h)) {
    case OBJ_PEN: wrapper = std::make_unique<CPen>(); break;
    case OBJ_BRUSH: wrapper = std::make_unique<CBrush>(); break;
    case OBJ_FONT: wrapper = std::make_unique<CFont>(); break;
    case OBJ_BITMAP: wrapper = std::make_unique<CBitmap>(); break;
    case OBJ_REGION: wrapper = std::make_unique<CRgn>(); break;
    default: wrapper = std::make_unique<CGdiObject>(); break;
    }
    wrapper->m_hObject = h;
    return wrapper;
}

}  // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return Maps().FromHandle(hObject, MakeWrapper);
}

void CGdiObject::DeleteTempMap()
{
    // Clearing the handle first keeps the CGdiObject destructor from deleting a GDI object the
    // wrapper does not own.
    Maps().DeleteTemporary([](CGdiObject& wrapper) { wrapper.m_hObject = nullptr; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Refusing null lets the Create functions pass a failed GDI call straight through as FALSE.
    // After a refusal the caller still owns the handle.
    if (m_hObject || !hObject)
        return FALSE;
    m_hObject = hObject;
    Maps().Attach(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    // Only the map entry goes; the GDI object lives on and is now the caller's to delete.
    if (h)
        Maps().Detach(h, this);
    m_hObject = nullptr;
    return h;
}
