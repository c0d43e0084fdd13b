/*
 * Shows a given text in a modal box, loading it as list lines when the message list asks for them.
 */
#include <lumo_mfc/CLumoAttentionBoxWnd.h>

#include <mfc/AfxMessageBox.h>

IMPLEMENT_DYNAMIC(CLumoAttentionBoxWnd, CLumoMessageBoxWnd)

CLumoAttentionBoxWnd::CLumoAttentionBoxWnd() = default;

BOOL CLumoAttentionBoxWnd::Show(const char* text, const char* name)
{
    // Stored before DoModal, because FillMessage reads it from within that call.
    m_strText = text ? text : "";
    return DoModal(name ? name : "AttentionBoxMessage");
}

void CLumoAttentionBoxWnd::FillMessage()
{
    if (m_textLines.GetRowCount() == 0 && !m_textLines.Load(m_strText)) {
        CString message;
        message.Format("Data failed: \"%s\"", static_cast<LPCTSTR>(m_strText));
        AfxMessageBox(message, MB_OK);
        return;
    }
    Attach(LUMO_ID_BOX_MESSAGE, &m_textLines);
}
