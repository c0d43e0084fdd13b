/*
 * Ties a GDI object handle to a C++ wrapper that owns it and deletes it on destruction. Attach and
 * Detach keep m_hObject and a shared handle map in step, while FromHandle supplies wrappers for
 * handles that came from elsewhere.
 */
#include "GdiHandleMap.h"

#include <mfc/afxgdi.h>

namespace {

GdiHandleMap<HGDIOBJ, CGdiObject>& Maps()
{
    static GdiHandleMap<HGDIOBJ, CGdiObject> maps;
    return maps;
}

// Picks the wrapper class from the real type of the handle, because CDC::SelectObject casts the
// result to CPen, CBrush and so on without a check. Other types get a plain CGdiObject.
std::unique_ptr<CGdiObject> MakeWrapper(HGDIOBJ h)
{
    std::unique_ptr<CGdiObject> wrapper;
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

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return Maps().FromHandle(hObject, MakeWrapper);
}

void CGdiObject::DeleteTempMap()
{
    // Emptied wrappers have nothing to delete, so the borrowed objects outlive them.
    Maps().DeleteTemporary([](CGdiObject& wrapper) { wrapper.m_hObject = nullptr; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (m_hObject || !hObject)
        return FALSE;
    m_hObject = hObject;
    Maps().Attach(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        Maps().Detach(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Ownership ends before the object is destroyed, so m_hObject never keeps a deleted handle.
    return ::DeleteObject(Detach());
}

// Fails on an unknown index or when this object already holds a handle.
BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ h = ::GetStockObject(nIndex);
    if (!h || m_hObject)
        return FALSE;
    m_hObject = h;  // stock objects stay out of the owner map
    return TRUE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}
