/*
 * Adds a choice of two heights to a row of static windows. CreateFromTemplate reads both heights
 * and the minimized flag and settles on one of them as m_nRowHeight; CalcRect then gives the row
 * that height at the top of the area it is offered.
 */
#include <lumo_mfc/CLumoRowWnd.h>

#include <lumo_mfc/CLumoIni.h>

IMPLEMENT_DYNAMIC(CLumoRowWnd, CLumoRowOfStaticWnds)

namespace {

constexpr CLumoKey kStretchable{.name = "wnd_stretchable", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
constexpr CLumoKey kMiniHeight{.name = "wnd_mini_height", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kNormalHeight{.name = "wnd_normal_height", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                                 .min = 0, .max = kLumoMaxCoordinate};
constexpr CLumoKey kMinimized{.name = "wnd_minimized", .kind = LumoKeyKind::Flag, .need = LumoKeyNeed::Required};
constexpr CLumoKey kMinStretchHeight{.name = "wnd_min_stretch_height", .kind = LumoKeyKind::Int,
                                     .need = LumoKeyNeed::RequiredIfSet, .condition = "wnd_stretchable", .def = -1,
                                     .min = -1, .max = kLumoMaxCoordinate};
constexpr const CLumoKey* kKeys[] = {&kStretchable, &kMiniHeight, &kNormalHeight, &kMinimized, &kMinStretchHeight};

} // namespace

const CLumoKeyTable CLumoRowWnd::kTemplateKeys{&CLumoRowOfStaticWnds::kTemplateKeys, kKeys};

CLumoRowWnd::CLumoRowWnd() = default;

BOOL CLumoRowWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoRowOfStaticWnds::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    BOOL minimized = FALSE;
    t.Flag(kStretchable, m_bStretchable);
    t.Int(kMiniHeight, m_nMiniHeight);
    t.Int(kNormalHeight, m_nNormalHeight);
    t.Flag(kMinimized, minimized);
    // Only a stretchable row reads its minimum stretch height.
    m_nMinStretchHeight = -1;
    if (m_bStretchable)
        t.Int(kMinStretchHeight, m_nMinStretchHeight);
    m_nRowHeight = minimized ? m_nMiniHeight : m_nNormalHeight;
    // Checked last, so the members may already hold new values when this returns FALSE.
    return t.Complete();
}

BOOL CLumoRowWnd::CalcRect(const RECT& area)
{
    // Only an upside-down area is refused; one of zero height passes. The bottom comes from
    // m_nRowHeight, not from the area: with top 100, bottom 110 and a row height of 24, the row
    // ends at 124.
    if (area.bottom - area.top < 0)
        return FALSE;
    m_rect = {area.left, area.top, area.right, area.top + m_nRowHeight};
    return TRUE;
}
