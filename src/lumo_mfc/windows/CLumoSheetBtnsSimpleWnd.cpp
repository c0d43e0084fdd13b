#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CLumoSheetBtnsSimpleWnd, CLumoButtonsWnd)

namespace {

constexpr CLumoKey kPressedBtn{.name = "sbs_pressed_btn", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .def = 1, .min = 1, .max_key = "buttons_count"};
constexpr CLumoKey kNotify{.name = "wnd_notify", .kind = LumoKeyKind::Strings};
constexpr const CLumoKey* kKeys[] = {&kPressedBtn, &kNotify};

} // namespace

const CLumoKeyTable CLumoSheetBtnsSimpleWnd::kTemplateKeys{&CLumoButtonsWnd::kButtonRowKeys, kKeys};

CLumoSheetBtnsSimpleWnd::CLumoSheetBtnsSimpleWnd() = default;

// The tab row shares the keys of buttons except text_only: its faces are
// always drawn.
BOOL CLumoSheetBtnsSimpleWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStaticWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    ReadButtonKeys(t, false);
    int pressed = 1;
    t.Int(kPressedBtn, pressed);
    m_nSelectedTab = pressed - 1;
    t.Strings(kNotify, m_notify);
    return t.Complete();
}

CLumoButtonsWnd::Look CLumoSheetBtnsSimpleWnd::LookOf(int i, int hot) const
{
    if (i == m_nSelectedTab)
        return {0, m_nCollStyleActive};
    if (i == hot && m_nActiveFace == LUMO_BTN_OVER)
        return {2, m_nCollStyleOver};
    return {1, m_nCollStyleOff};
}

// The tab is the one under the last mouse move. A press on the selected
// tab, beside the tabs, or refused by the frame does nothing, and neither
// does its release.
void CLumoSheetBtnsSimpleWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressTaken = false;
    const int tab = ButtonAt(m_ptMouse);
    if (tab < 0 || tab == m_nSelectedTab)
        return;
    if (!NotifyFrameAs(m_nIdent + m_nSelectedTab, LUMO_NC_PAGEREQUEST, static_cast<int>(nFlags), point.x, point.y))
        return;
    SelectTab(tab);
    m_bPressTaken = true;
    PressButtonAt(nFlags, point);
}

void CLumoSheetBtnsSimpleWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bPressTaken) {
        m_bPressTaken = false;
        ReleaseButton(nFlags, point);
        return;
    }
    m_nActiveFace = LUMO_BTN_OFF;
    Invalidate(FALSE);
}

void CLumoSheetBtnsSimpleWnd::SelectTab(int nTab)
{
    if (nTab < 0 || nTab >= m_nCount || nTab == m_nSelectedTab)
        return;
    m_nSelectedTab = nTab;
    CLumoFrameWnd* frame = CLumoFrameWnd::Of(this);
    if (frame) {
        CLumoIni* ini = frame->GetIni();
        if (!m_groupConfigs.empty())
            SetActiveGroupConfig(ini, nTab, TRUE);
        for (INT_PTR n = 0; n < m_notify.GetSize(); ++n) {
            int ident = -1;
            if (!CLumoTemplate(ini, m_notify[n]).Int(kIdentKey, ident) || ident == -1)
                continue;
            if (CLumoWnd* wnd = frame->FindByIdent(ident))
                SwitchNotified(ini, wnd, nTab);
        }
    }
    NotifyFrameAs(m_nIdent + nTab, LUMO_NC_PAGECHANGED, 0, 0, 0);
    if (m_hWnd)
        Invalidate(TRUE);
}

// A tab index past the window's group configs or faces changes nothing.
void CLumoSheetBtnsSimpleWnd::SwitchNotified(CLumoIni* pIni, CLumoWnd* pWnd, int nTab)
{
    if (!pWnd->m_groupConfigs.empty()) {
        // A window that holds this tab row must keep it through the switch.
        if (nTab < static_cast<int>(pWnd->m_groupConfigs.size()) && !SwitchRemovesThis(pWnd, nTab))
            pWnd->SetActiveGroupConfig(pIni, nTab, TRUE);
        return;
    }
    if (nTab < static_cast<int>(pWnd->m_faces.size())) {
        pWnd->m_nActiveFace = nTab;
        if (pWnd->m_hWnd)
            pWnd->Invalidate(TRUE);
    }
}

bool CLumoSheetBtnsSimpleWnd::SwitchRemovesThis(CLumoWnd* pWnd, int nConfig) const
{
    // The child of pWnd on the way up from this window, if pWnd holds it.
    const CLumoWnd* branch = this;
    while (branch && branch->m_pOwner != pWnd)
        branch = branch->m_pOwner;
    if (!branch)
        return false;
    for (int group : pWnd->m_groupConfigs[static_cast<size_t>(nConfig)]) {
        const CLumoChildGroup& entries = pWnd->m_groups[static_cast<size_t>(group)];
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const CLumoGroupEntry& entry) { return entry.nIdent == branch->m_nIdent; }))
            return false;
    }
    return true;
}
