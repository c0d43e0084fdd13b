/*
 * Supplies the message and log lists of a box with their lines: when a list reports its creation,
 * the matching content is loaded if it is still empty and attached to the list with that ident.
 */
#include <lumo_mfc/CLumoMessageBoxWnd.h>

#include <lumo_mfc/CLumoListBoxStaticWnd.h>
#include <lumo_mfc/CLumoListBoxWnd.h>

#include <base/LogFile.h>
#include <mfc/AfxMessageBox.h>

IMPLEMENT_DYNAMIC(CLumoMessageBoxWnd, CLumoDialogWnd)

CLumoMessageBoxWnd::CLumoMessageBoxWnd() = default;

BOOL CLumoMessageBoxWnd::DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset)
{
    if (m_nLastIdent == -1)
        return TRUE;
    CLumoDialogWnd::DispatchChildMessage(code, pSender, a, b, c, FALSE);
    if (code == LUMO_NC_CREATED) {
        if (m_nLastIdent == LUMO_ID_BOX_MESSAGE)
            FillMessage();
        else if (m_nLastIdent == LUMO_ID_BOX_LOG)
            FillLog();
    }
    if (bReset)
        m_nLastIdent = -1;
    return TRUE;
}

void CLumoMessageBoxWnd::FillLog()
{
    if (m_logLines.GetRowCount() == 0) {
        const char* path = g_pCurrentLog ? g_pCurrentLog->GetPath().c_str() : "";
        if (!*path || !m_logLines.Load(path)) {
            AfxMessageBox("Could not access program log file", MB_OK);
            return;
        }
    }
    Attach(LUMO_ID_BOX_LOG, &m_logLines);
}

void CLumoMessageBoxWnd::Attach(int nIdent, CLumoListData* pData)
{
    CLumoWnd* wnd = FindByIdent(nIdent);
    if (!wnd)
        return;
    // For a framed list the ident belongs to the frame, and the list itself is its child at index
    // 1. A static list carries the ident itself.
    if (wnd->m_nType == LUMO_LISTBOX_FRAME)
        wnd = wnd->GetChild(1);
    else if (wnd->m_nType != LUMO_LISTBOX_STATIC)
        return;
    if (auto* list = dynamic_cast<CLumoListBoxWnd*>(wnd)) {
        // The list gets a pointer to the box's data, which must therefore outlive it.
        list->m_pData = pData;
        if (list->m_hWnd)
            list->Invalidate(TRUE);
    }
}
