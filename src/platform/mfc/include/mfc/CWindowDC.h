// CWindowDC: the device context of a whole window (GetWindowDC and
// ReleaseDC); with a null window, the screen's, on which drag frames are
// drawn inverted.
#pragma once

#include <mfc/CDC.h>
#include <mfc/CWnd.h>

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
