#include <lumo_mfc/CLumoButtonWnd.h>

IMPLEMENT_DYNAMIC(CLumoButtonWnd, CLumoStaticWnd)

CLumoButtonWnd::CLumoButtonWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

void CLumoButtonWnd::Show(int nState)
{
    m_nActiveFace = nState;
    Invalidate(FALSE);
    UpdateWindow();
}

// Mouse moves are not reported: they only change the face.
void CLumoButtonWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    m_nActiveFace = (nFlags & MK_LBUTTON) ? LUMO_BTN_PRESSED : LUMO_BTN_OVER;
    Show(m_hover.Track(this, point) ? m_nActiveFace : LUMO_BTN_OFF);
}

void CLumoButtonWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    Show(LUMO_BTN_PRESSED);
    CLumoStaticWnd::OnLButtonDown(nFlags, point);
}

void CLumoButtonWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    Show(LUMO_BTN_OFF);
    CLumoStaticWnd::OnLButtonUp(nFlags, point);
}

// A button that loses the capture (to another window, or by the frame's
// activation) no longer knows where the mouse is: it shows itself off
// rather than keep a hover face.
void CLumoButtonWnd::OnCaptureChanged(CWnd* pWnd)
{
    CLumoStaticWnd::OnCaptureChanged(pWnd);
    m_nActiveFace = LUMO_BTN_OFF;
    Invalidate(FALSE);
}
