#include <lumo_mfc/CLumoStaticTextWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSkinResources.h>

IMPLEMENT_DYNAMIC(CLumoStaticTextWnd, CLumoStaticWnd)

CLumoStaticTextWnd::CLumoStaticTextWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoStaticTextWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    int style = 0;
    if (!pIni->ReadInt(name, "text_coll_style", style, false))
        return FALSE;
    m_nCollStyle = style - 1;
    // The stored value, quotes removed; an empty quoted value is an empty
    // text.
    std::string text;
    if (!pIni->ReadString(name, "text_default_text", text, false))
        return FALSE;
    m_strText = text.c_str();
    return TRUE;
}

void CLumoStaticTextWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    // The first face, not the active one, lies under the text.
    if (!m_faces.empty()) {
        m_faces.front()->rcTarget = client;
        DrawFace(&dc, m_faces.front().get(), GetFaceBitmap());
    }
    DrawColumnStyle(CLumoSkinResources::Get().ColumnStyle(m_nCollStyle), &dc, client, m_strText);
}
