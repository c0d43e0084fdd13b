#include <lumo_mfc/CLumoStaticTextWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSkinResources.h>

IMPLEMENT_DYNAMIC(CLumoStaticTextWnd, CLumoStaticWnd)

namespace {

constexpr CLumoKey kCollStyle{.name = "text_coll_style", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                              .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kDefaultText{.name = "text_default_text", .kind = LumoKeyKind::String,
                                .need = LumoKeyNeed::Required};
constexpr const CLumoKey* kKeys[] = {&kCollStyle, &kDefaultText};

} // namespace

const CLumoKeyTable CLumoStaticTextWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoStaticTextWnd::CLumoStaticTextWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoStaticTextWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    int style = 0;
    t.Int(kCollStyle, style);
    m_nCollStyle = style - 1;
    // The stored value, quotes removed; an empty quoted value is an empty
    // text.
    std::string text;
    if (t.Text(kDefaultText, text))
        m_strText = text.c_str();
    return t.Complete();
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
