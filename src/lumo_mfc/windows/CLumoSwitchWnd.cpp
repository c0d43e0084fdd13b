#include <lumo_mfc/CLumoSwitchWnd.h>

IMPLEMENT_DYNAMIC(CLumoSwitchWnd, CLumoStaticWnd)

CLumoSwitchWnd::CLumoSwitchWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

int CLumoSwitchWnd::StateOf(bool bOver) const
{
    if (IsOff())
        return bOver ? LUMO_SWITCH_OFF_OVER : LUMO_SWITCH_OFF;
    return bOver ? LUMO_SWITCH_ON_OVER : LUMO_SWITCH_ON;
}

void CLumoSwitchWnd::Show(int nState)
{
    m_nActiveFace = nState;
    Invalidate(FALSE);
    UpdateWindow();
}

// Mouse moves are not reported: they only change the face.
void CLumoSwitchWnd::OnMouseMove(UINT, CPoint point)
{
    m_nActiveFace = StateOf(true);
    Show(m_hover.Track(this, point) ? m_nActiveFace : StateOf(false));
}

// The switch gives the capture up and toggles into the hovered face of the
// other parity; the next mouse move takes the capture again.
void CLumoSwitchWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    m_nActiveFace = IsOff() ? LUMO_SWITCH_ON_OVER : LUMO_SWITCH_OFF_OVER;
    Invalidate(TRUE);
    CLumoStaticWnd::OnLButtonDown(nFlags, point);
}

// A switch that loses the capture keeps its parity and drops the hover.
void CLumoSwitchWnd::OnCaptureChanged(CWnd* pWnd)
{
    CLumoStaticWnd::OnCaptureChanged(pWnd);
    m_nActiveFace = StateOf(false);
    Invalidate(FALSE);
}
