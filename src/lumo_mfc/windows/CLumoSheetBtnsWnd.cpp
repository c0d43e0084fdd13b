#include <lumo_mfc/CLumoSheetBtnsWnd.h>

#include <lumo_mfc/CLumoIni.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CLumoSheetBtnsWnd, CLumoStretchGroupWnd)

namespace {

constexpr CLumoKey kBtnDist{.name = "wnd_btn_dist", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                            .min = -kLumoMaxCoordinate, .max = kLumoMaxCoordinate};
constexpr CLumoKey kBtnActive{.name = "wnd_btn_active", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required};
constexpr const CLumoKey* kKeys[] = {&kBtnDist, &kBtnActive};

bool IsTab(const CLumoWnd* wnd) { return wnd->m_nType == LUMO_SHEETBTN; }

void ShowTab(CLumoWnd* tab, int state)
{
    tab->m_nActiveFace = state;
    if (tab->m_hWnd) {
        tab->Invalidate(FALSE);
        tab->UpdateWindow();
    }
}

} // namespace

const CLumoKeyTable CLumoSheetBtnsWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

// The strip always places its children itself.
CLumoSheetBtnsWnd::CLumoSheetBtnsWnd() { m_dwFlags |= LUMO_WF_AUTOCHILDPOS; }

// The tabs, built by the base read with the strip as their owner, start
// selected (wnd_btn_active) or normal.
BOOL CLumoSheetBtnsWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchGroupWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    t.Int(kBtnDist, m_nBtnDist);
    t.Int(kBtnActive, m_nBtnActive);
    int k = 0;
    for (CLumoWnd* child : m_childs) {
        if (IsTab(child))
            child->m_nActiveFace = k == m_nBtnActive ? LUMO_TAB_SELECTED : LUMO_TAB_NORMAL;
        ++k;
    }
    return t.Complete();
}

// Side by side from the strip's left edge, each child as wide as its
// wnd_size and as high as the strip.
BOOL CLumoSheetBtnsWnd::RepositionChilds(const RECT& area)
{
    LONG x = m_rect.left;
    for (CLumoWnd* child : m_childs) {
        auto* placed = dynamic_cast<CLumoStaticWnd*>(child);
        const int width = placed && !placed->IsEdgeMode() ? std::max(0, placed->m_nWidth) : 0;
        child->m_rect = {x, m_rect.top, x + width, m_rect.bottom};
        child->m_dwFlags |= LUMO_WF_ROWPLACED;
        if (!child->Reposition(area))
            return FALSE;
        x += width + m_nBtnDist;
    }
    return TRUE;
}

void CLumoSheetBtnsWnd::SelectTab(CLumoWnd* pTab)
{
    for (CLumoWnd* child : m_childs)
        if (child != pTab && IsTab(child) && child->m_nActiveFace == LUMO_TAB_SELECTED)
            ShowTab(child, LUMO_TAB_NORMAL);
    ShowTab(pTab, LUMO_TAB_SELECTED);
}
