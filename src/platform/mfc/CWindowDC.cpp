// CWindowDC: the whole window's DC (the screen's for a null window) from
// GetWindowDC, given back in the destructor.
#include <mfc/CWindowDC.h>

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
