// CPen: a GDI pen.
#pragma once

#include <mfc/CGdiObject.h>

// Wraps pen creation and hands the new handle to the base class through Attach.
class CPen : public CGdiObject {
public:
    CPen() = default;
    // Drops the result of CreatePen; default-construct and call CreatePen to see a failure.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    // pLogPen must have room for a whole LOGPEN.
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};
