/*
 * Builds and lays out a horizontal row whose children come from one child template.
 * CreateFromTemplate lets the base class set up the window, then adds copies of the named child,
 * each with its own ident and a shifted piece of the source picture. Reposition splits the row's
 * rectangle among the children: fixed widths are taken off first, and what remains is shared out
 * by weight. The gap m_nCollDistance is read by the first method and used by the second.
 */
#include <lumo_mfc/CLumoRowOfWnds.h>

#include <lumo_mfc/CLumoIni.h>

#include <vector>

IMPLEMENT_DYNAMIC(CLumoRowOfWnds, CLumoStretchGroupWnd)

namespace {

constexpr CLumoKey kCollDistance{.name = "row_coll_distance", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                                 .min = -kLumoMaxCoordinate, .max = kLumoMaxCoordinate};
constexpr CLumoKey kIdentStart{.name = "row_child_ident_start", .kind = LumoKeyKind::Int,
                               .need = LumoKeyNeed::Required};
constexpr CLumoKey kDuplicates{.name = "row_num_of_duplicated_childs", .kind = LumoKeyKind::Int,
                               .need = LumoKeyNeed::Required, .min = 0, .max = kLumoMaxCount};
// The row repeats its one child; the common wnd_childs names it.
constexpr CLumoKey kChild{.name = "wnd_childs", .kind = LumoKeyKind::String, .need = LumoKeyNeed::Required};
constexpr CLumoKey kFaceShift{.name = "row_face_shift", .kind = LumoKeyKind::Point, .min = -kLumoMaxCoordinate,
                              .max = kLumoMaxCoordinate};
constexpr const CLumoKey* kKeys[] = {&kCollDistance, &kIdentStart, &kDuplicates, &kChild, &kFaceShift};

} // namespace

const CLumoKeyTable CLumoRowOfWnds::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoRowOfWnds::CLumoRowOfWnds() = default;

BOOL CLumoRowOfWnds::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchGroupWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    int identStart = 0, duplicates = 0;
    CString childName;
    t.Int(kCollDistance, m_nCollDistance);
    t.Int(kIdentStart, identStart);
    t.Int(kDuplicates, duplicates);
    t.String(kChild, childName);
    // The face shift is read after this check, so a missing or bad one does not make the call
    // fail.
    if (!t.Complete())
        return FALSE;
    POINT shift{0, 0};
    t.Point(kFaceShift, shift);
    if (CLumoWnd* first = GetChild(0))
        first->m_nIdent = identStart;
    // The first child keeps identStart, so the copies count from 1. With identStart 500, two
    // duplicates and a shift of (20, 0), the copies get idents 501 and 502, and the source of
    // their first face moves right by 20 and 40.
    for (int k = 1; k <= duplicates; ++k) {
        std::unique_ptr<CLumoWnd> copy = CreateCoreFromTemplate(pIni, childName);
        copy->m_nIdent = identStart + k;
        if (!copy->m_faces.empty())
            ::OffsetRect(&copy->m_faces.front()->rcSource, k * shift.x, k * shift.y);
        AddChild(std::move(copy));
    }
    return TRUE;
}

BOOL CLumoRowOfWnds::Reposition(const RECT& area)
{
    if (!CalcRect(area))
        return FALSE;
    if (m_childs.empty())
        return TRUE;
    // Widths: static and static_text children by their width, stretch and
    // slider children by their first placement value; others are skipped.
    std::vector<CLumoWnd*> children;
    std::vector<int> widths;
    std::vector<bool> counted;
    for (CLumoWnd* child : m_childs) {
        auto* placed = dynamic_cast<CLumoStaticWnd*>(child);
        int s = 0;
        bool use = false;
        if (placed && (child->m_nType == LUMO_STATIC || child->m_nType == LUMO_STATIC_TEXT)) {
            s = placed->m_nWidth;
            use = true;
        } else if (placed && (child->m_nType == LUMO_STRETCH || child->m_nType == LUMO_SLIDER)) {
            s = placed->m_nLeftOrHAlign;
            use = true;
        }
        children.push_back(child);
        widths.push_back(s);
        counted.push_back(use);
    }
    const int W = m_rect.right - m_rect.left;
    const int N = static_cast<int>(children.size());
    // A width of zero or more is in pixels; a negative one is a weight, so -2 gets twice the share
    // of -1.
    int fixed = 0, weights = 0;
    for (int i = 0; i < N; ++i) {
        if (!counted[static_cast<size_t>(i)])
            continue;
        if (widths[static_cast<size_t>(i)] >= 0)
            fixed += widths[static_cast<size_t>(i)];
        else
            weights += -widths[static_cast<size_t>(i)];
    }
    const int gaps = (N - 1) * m_nCollDistance;
    // Returns before any child's rectangle is changed, though CalcRect has already run for the
    // row.
    if (gaps + fixed > W)
        return FALSE;
    // With W 300, a distance of 10 and widths 100, -1 and -2, gaps is 20, fixed 100 and weights 3,
    // so share is 60 and the children span 0-100, 110-170 and 180-300. With no weights the 0.0
    // avoids a division by zero.
    const double share = weights > 0 ? static_cast<double>(W - gaps - fixed) / weights : 0.0;
    int offset = 0;
    int previous = 0;
    for (int i = 0; i < N; ++i) {
        // A child left out of the sums takes the width of the one before it, or 0 when it comes
        // first.
        int width = previous;
        if (counted[static_cast<size_t>(i)]) {
            const int s = widths[static_cast<size_t>(i)];
            width = s >= 0 ? s : static_cast<int>(-s * share + 0.5);
        }
        CLumoWnd* child = children[static_cast<size_t>(i)];
        child->m_rect = {m_rect.left + offset, m_rect.top, m_rect.left + offset + width, m_rect.bottom};
        previous = width;
        offset += m_nCollDistance + width;
    }
    return TRUE;
}
