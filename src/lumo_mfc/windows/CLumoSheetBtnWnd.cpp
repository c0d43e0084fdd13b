#include <lumo_mfc/CLumoSheetBtnWnd.h>

#include <lumo_mfc/CLumoSheetBtnsWnd.h>

IMPLEMENT_DYNAMIC(CLumoSheetBtnWnd, CLumoStaticWnd)

CLumoSheetBtnWnd::CLumoSheetBtnWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

// The strip that builds the tab is its owner.
BOOL CLumoSheetBtnWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    m_pStrip = dynamic_cast<CLumoSheetBtnsWnd*>(m_pOwner);
    return TRUE;
}

// Outside a strip no tab is ever selected.
bool CLumoSheetBtnWnd::IsSelected() const { return m_pStrip && m_nActiveFace == LUMO_TAB_SELECTED; }

void CLumoSheetBtnWnd::Show(int nState)
{
    m_nActiveFace = nState;
    Invalidate(FALSE);
    UpdateWindow();
}

// Only a tab that is not selected follows the mouse; moves are not
// reported and the cursor stays as it is.
void CLumoSheetBtnWnd::OnMouseMove(UINT, CPoint point)
{
    if (IsSelected())
        return;
    Show(m_hover.Track(this, point) ? LUMO_TAB_OVER : LUMO_TAB_NORMAL);
}

// A press on the selected tab is not reported; a press on another tab
// selects it, then reports 513. Outside a strip the press is reported and
// nothing is selected.
void CLumoSheetBtnWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    ::ReleaseCapture();
    if (IsSelected())
        return;
    if (m_pStrip)
        m_pStrip->SelectTab(this);
    CLumoStaticWnd::OnLButtonDown(nFlags, point);
}

// A tab that loses the capture while the mouse is above it drops the hover.
void CLumoSheetBtnWnd::OnCaptureChanged(CWnd* pWnd)
{
    CLumoStaticWnd::OnCaptureChanged(pWnd);
    if (m_nActiveFace == LUMO_TAB_OVER) {
        m_nActiveFace = LUMO_TAB_NORMAL;
        Invalidate(FALSE);
    }
}
