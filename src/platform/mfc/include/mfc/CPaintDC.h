// CPaintDC: BeginPaint on construction, EndPaint on destruction.
#pragma once

#include <mfc/CDC.h>
#include <mfc/CWnd.h>

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};
