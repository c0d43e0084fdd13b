/*
 * Runs a skinned frame as a modal box and turns mouse releases on its buttons into minimising or
 * closing.
 */
#include <lumo_mfc/CLumoDialogWnd.h>

IMPLEMENT_DYNAMIC(CLumoDialogWnd, CLumoFrameWnd)

CLumoDialogWnd::CLumoDialogWnd() = default;

BOOL CLumoDialogWnd::DoModal(const char* name)
{
    if (!LoadSkin(name))
        return FALSE;
    ShowWindows(SW_SHOW);
    RunModalLoop(0);
    // TRUE says that the box was shown, not which button closed it.
    return TRUE;
}

BOOL CLumoDialogWnd::DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset)
{
    // FALSE keeps m_nLastIdent for the switch below; the base would otherwise set it to -1.
    CLumoFrameWnd::DispatchChildMessage(code, pSender, a, b, c, FALSE);
    if (m_nLastIdent == -1)
        return TRUE;
    if (code == WM_LBUTTONUP) {
        switch (m_nLastIdent) {
        case LUMO_ID_BOX_MINIMIZE:
            SetShowState(LUMO_SS_MINIMIZED);
            break;
        case LUMO_ID_BOX_CLOSE:
        case LUMO_ID_BOX_OK:
        case LUMO_ID_BOX_CANCEL:
            // Posted: the button whose release this is is still handling
            // it, and closing destroys the box's whole window tree.
            PostMessage(WM_CLOSE);
            break;
        default:
            break;
        }
    }
    if (bReset)
        m_nLastIdent = -1;
    return TRUE;
}
