#include <lumo_mfc/CLumoStaticAnimWnd.h>

#include <lumo_mfc/CLumoIni.h>

IMPLEMENT_DYNAMIC(CLumoStaticAnimWnd, CLumoStaticWnd)

namespace {

constexpr CLumoKey kLatency{.name = "anim_latency", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required};
constexpr const CLumoKey* kKeys[] = {&kLatency};

} // namespace

const CLumoKeyTable CLumoStaticAnimWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoStaticAnimWnd::CLumoStaticAnimWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoStaticAnimWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    return CLumoTemplate(pIni, name).Int(kLatency, m_nLatency);
}

void CLumoStaticAnimWnd::OnCreated()
{
    CLumoStaticWnd::OnCreated();
    StartTimer(static_cast<UINT>(m_nLatency));
}

void CLumoStaticAnimWnd::OnTimerTick(DWORD)
{
    if (m_faces.empty())
        return;
    if (m_nActiveFace < static_cast<int>(m_faces.size()) - 1)
        ++m_nActiveFace;
    else
        m_nActiveFace = 0;
    Invalidate(TRUE);
}
