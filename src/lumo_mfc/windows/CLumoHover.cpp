#include <lumo_mfc/CLumoHover.h>

#include <lumo_mfc/CLumoCursors.h>
#include <lumo_mfc/CLumoWnd.h>

BOOL CLumoHover::Track(CLumoWnd* pWnd, CPoint point)
{
    if (::GetCapture() != pWnd->m_hWnd) {
        pWnd->SetCapture();
        if (m_bCursor) {
            const HCURSOR hover = LoadLumoCursor(LUMO_IDC_HOVER);
            const HCURSOR previous = ::SetCursor(hover);
            // A window that gave the capture up while the mouse stayed above
            // it (a click) still shows the hover cursor: the cursor to come
            // back to is the one remembered before.
            if (previous != hover)
                m_hPrevious = previous;
        }
        return TRUE;
    }
    if (pWnd->PtInClient(point))
        return TRUE;
    ::ReleaseCapture();
    if (m_bCursor && m_hPrevious)
        ::SetCursor(m_hPrevious);
    return FALSE;
}
