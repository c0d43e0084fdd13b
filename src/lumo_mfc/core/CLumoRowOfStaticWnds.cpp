#include <lumo_mfc/CLumoRowOfStaticWnds.h>

#include <lumo_mfc/CLumoIni.h>

#include <vector>

IMPLEMENT_DYNAMIC(CLumoRowOfStaticWnds, CLumoStretchGroupWnd)

namespace {

constexpr CLumoKey kCollDistance{.name = "coll_distance", .kind = LumoKeyKind::Int, .def = 0,
                                 .min = -kLumoMaxCoordinate, .max = kLumoMaxCoordinate};
constexpr CLumoKey kCollVertical{.name = "coll_vertical", .kind = LumoKeyKind::Flag};
constexpr const CLumoKey* kKeys[] = {&kCollDistance, &kCollVertical};

} // namespace

const CLumoKeyTable CLumoRowOfStaticWnds::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoRowOfStaticWnds::CLumoRowOfStaticWnds() = default;

BOOL CLumoRowOfStaticWnds::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchGroupWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    ReadRowKeys(pIni, name);
    return TRUE;
}

void CLumoRowOfStaticWnds::ReadRowKeys(CLumoIni* pIni, const char* name)
{
    const CLumoTemplate t(pIni, name);
    t.Int(kCollDistance, m_nCollDistance);
    t.Flag(kCollVertical, m_bCollVertical);
}

BOOL CLumoRowOfStaticWnds::RepositionChilds(const RECT& area)
{
    if (m_childs.empty())
        return TRUE;
    std::vector<CLumoStaticWnd*> children;
    for (CLumoWnd* wnd : m_childs) {
        // Children of a row are placed by position and size.
        auto* child = dynamic_cast<CLumoStaticWnd*>(wnd);
        if (!child || child->IsEdgeMode())
            return FALSE;
        children.push_back(child);
    }
    const bool vertical = m_bCollVertical != FALSE;
    const int N = static_cast<int>(children.size());
    const int D = m_nCollDistance;
    const int A = vertical ? area.bottom - area.top : area.right - area.left;
    auto along = [&](const CLumoStaticWnd* c) { return vertical ? c->m_nHeight : c->m_nWidth; };
    int fixed = 0, weights = 0;
    for (const CLumoStaticWnd* c : children) {
        const int s = along(c);
        if (s >= 0)
            fixed += s;
        else
            weights += -s;
    }
    const int gaps = (N - 1) * D;
    if (gaps + fixed > A)
        return FALSE;
    const float share = weights > 0 ? static_cast<float>(static_cast<double>(A - gaps - fixed) / weights) : 0.0f;

    const LONG nearAlong = vertical ? area.top : area.left;
    const LONG nearAcross = vertical ? area.left : area.top;
    const int extentAcross = vertical ? area.right - area.left : area.bottom - area.top;
    int offset = 0;
    for (CLumoStaticWnd* c : children) {
        const int s = along(c);
        const int size = s >= 0 ? s : static_cast<int>(-s * static_cast<double>(share) + 0.5);
        const LONG start = nearAlong + offset;
        const int len = vertical ? c->m_nWidth : c->m_nHeight;
        const int rem = extentAcross - len;
        LONG from, to;
        if (rem < 0 || len == -1) {
            from = nearAcross;
            to = nearAcross + extentAcross;
        } else {
            int shift = 0;
            if (vertical) {
                if (c->m_nLeftOrHAlign == LUMO_ALIGN_RIGHT)
                    shift = rem;
                else if (c->m_nLeftOrHAlign == LUMO_ALIGN_CENTER)
                    shift = rem / 2;
            } else {
                if (c->m_nTopOrVAlign == LUMO_ALIGN_BOTTOM)
                    shift = rem;
                else if (c->m_nTopOrVAlign == LUMO_ALIGN_MID)
                    shift = rem / 2;
            }
            from = nearAcross + shift;
            to = from + len;
        }
        if (vertical)
            c->m_rect = {from, start, to, start + size};
        else
            c->m_rect = {start, from, start + size, to};
        c->m_dwFlags |= LUMO_WF_ROWPLACED;
        if (!c->Reposition(area))
            return FALSE;
        offset += D + size;
    }
    return TRUE;
}
