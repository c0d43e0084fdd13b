// CClientDC: the device context of a window's client area for the object's
// lifetime (GetDC and ReleaseDC).
#pragma once

#include <mfc/CDC.h>
#include <mfc/CWnd.h>

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
