#include <lumo_mfc/CLumoCheckboxFrameWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoSwitchWnd.h>

IMPLEMENT_DYNAMIC(CLumoCheckboxFrameWnd, CLumoStretchGroupWnd)

namespace {

constexpr CLumoKey kSwitch{.name = "cbf_switch", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
constexpr const CLumoKey* kKeys[] = {&kSwitch};

} // namespace

const CLumoKeyTable CLumoCheckboxFrameWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoCheckboxFrameWnd::CLumoCheckboxFrameWnd() = default;

// Without children there is no switch to give the ident and the state to;
// the frame still takes its automatic ident.
BOOL CLumoCheckboxFrameWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchGroupWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    BOOL on = FALSE;
    t.Flag(kSwitch, on);
    if (CLumoWnd* first = GetChild(0)) {
        first->m_nIdent = m_nIdent;
        first->m_nActiveFace = on ? LUMO_SWITCH_ON : LUMO_SWITCH_OFF;
    }
    m_nIdent = NextAutoIdent();
    return t.Complete();
}
