/*
 * Draws column captions, holds the widths by which the list lays out its cells, and handles
 * dragging a column edge or clicking a caption. Mouse positions become content positions by adding
 * ShownScroll, the same offset that PrepareDC applies to painting. A press on an edge starts a
 * resize, OnMouseMove carries it on and has the list measure itself again, and a release or a lost
 * capture ends it through EndDrag. The horizontal scroll position arrives through OnLinkedChange.
 */
#include <lumo_mfc/CLumoListHeadWnd.h>

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoListWnd.h>
#include <lumo_mfc/CLumoScrollState.h>
#include <lumo_mfc/CLumoSkinResources.h>

#include <base/Exception.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CLumoListHeadWnd, CLumoStretchWnd)

namespace {

constexpr CLumoKey kCollNormal{.name = "lh_coll_normal", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kCollUp{.name = "lh_coll_selected_up", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                           .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kCollDown{.name = "lh_coll_selected_down", .kind = LumoKeyKind::Int,
                             .need = LumoKeyNeed::Required, .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kNames{.name = "lh_coll_names", .kind = LumoKeyKind::Strings, .need = LumoKeyNeed::Required};
constexpr CLumoKey kSizes{.name = "lh_coll_sizes", .kind = LumoKeyKind::Ints, .need = LumoKeyNeed::Required, .min = 0,
                          .max = kLumoMaxCoordinate};
constexpr const CLumoKey* kKeys[] = {&kCollNormal, &kCollUp, &kCollDown, &kNames, &kSizes};
// One name per column.
constexpr CLumoItemUse kUses[] = {
    {.key = "lh_coll_names", .items = "column names", .count_key = "lh_coll_sizes",
     .example = "lh_coll_names=File name,"},
};

// A point this near a column's right edge grabs the edge.
constexpr int kEdgeGrip = 3;
// The narrowest a column is resized to.
constexpr int kMinWidth = 16;

} // namespace

const CLumoKeyTable CLumoListHeadWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys, kUses};

CLumoListHeadWnd::CLumoListHeadWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

BOOL CLumoListHeadWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    int normal = 0, up = 0, down = 0;
    t.Int(kCollNormal, normal);
    t.Int(kCollUp, up);
    t.Int(kCollDown, down);
    t.Strings(kNames, m_names);
    std::vector<int> sizes;
    t.Ints(kSizes, sizes);
    if (!t.Complete())
        return FALSE;
    // Style numbers start at 1 in the template and at 0 in the lookup.
    m_nCollNormal = normal - 1;
    m_nCollSortedUp = up - 1;
    m_nCollSortedDown = down - 1;
    // The widths are within 0 and kLumoMaxCoordinate (the key's range).
    if (static_cast<int>(sizes.size()) > kLumoMaxCount)
        LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s has %d columns; at most %d are shown\n", name,
                                           static_cast<int>(sizes.size()), kLumoMaxCount)
                                    .c_str());
    for (int size : sizes)
        m_widths.push_back(static_cast<UINT>(size));
    return TRUE;
}

// Adds up in 64 bits and stops at INT_MAX, so a large sum cannot turn negative.
int CLumoListHeadWnd::GetTotalWidth() const
{
    long long total = 0;
    for (UINT width : m_widths)
        total += width;
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

// The scroll offset in use for painting and hit testing. It is 0 while all columns fit, whatever
// m_nScrollX holds: columns of 150 in a client width of 200 are drawn unscrolled even if the last
// record said 30.
int CLumoListHeadWnd::ShownScroll() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    return GetTotalWidth() <= client.right ? 0 : m_nScrollX;
}

// Finds the column whose right edge lies within the grip of x, a content position. With widths of
// 100 and 50, 97 to 103 gives column 0 and 148 gives column 1. Where two edges are both in reach,
// the left one wins.
int CLumoListHeadWnd::EdgeAt(int x) const
{
    long long edge = 0;
    for (size_t i = 0; i < m_widths.size(); ++i) {
        edge += m_widths[i];
        if (std::llabs(edge - x) <= kEdgeGrip)
            return static_cast<int>(i);
    }
    return -1;
}

// Finds the column that contains x, a content position; the right edge already belongs to the next
// column. Widths of 100 and 50 give 0 for 99, 1 for 100 and -1 for 150 or for a negative x.
int CLumoListHeadWnd::ColumnAt(int x) const
{
    long long right = 0;
    for (size_t i = 0; i < m_widths.size(); ++i) {
        right += m_widths[i];
        if (x < right)
            return x >= 0 ? static_cast<int>(i) : -1;
    }
    return -1;
}

void CLumoListHeadWnd::OnLinkedChange(CLumoScrollState* pState)
{
    if (!pState || pState->nKind != LUMO_SCROLL_HORIZONTAL)
        return;
    m_nScrollX = pState->nPosition;
    if (m_hWnd)
        Invalidate(TRUE);
}

// Moves the origin left by the scroll, so that OnPaint can draw the cells at their content
// positions.
void CLumoListHeadWnd::PrepareDC(CDC* pDC, int)
{
    if (pDC)
        pDC->SetViewportOrg(-ShownScroll(), 0);
}

void CLumoListHeadWnd::OnPaint()
{
    CPaintDC dc(this);
    PrepareDC(&dc, 0);
    const int scroll = ShownScroll();
    RECT client{};
    GetClientRect(&client);
    const CLumoSkinResources& res = CLumoSkinResources::Get();
    long long x = 0;
    const int columns = GetColumnCount();
    // One round more than there are columns: the last one is the filler to the right of them.
    // Columns of 150 in an unscrolled client width of 200 leave it 50 pixels.
    for (int i = 0; i <= columns; ++i) {
        const bool filler = i == columns;
        const long long width =
            filler ? std::max<long long>(0, client.right + scroll - x) : m_widths[static_cast<size_t>(i)];
        const long long left = x;
        x += width;
        // Cells wholly outside the client area are skipped.
        if (width <= 0 || left + width - scroll <= 0 || left - scroll >= client.right)
            continue;
        int style = m_nCollNormal;
        if (!filler && i == m_nSortColumn)
            style = m_nSortUp ? m_nCollSortedUp : m_nCollSortedDown;
        const RECT cell{static_cast<LONG>(left), 0, static_cast<LONG>(std::min<long long>(left + width, INT_MAX)),
                        client.bottom};
        // The filler has the look of a cell and no caption or icon.
        if (filler)
            DrawColumnFrame(res.ColumnStyle(style), &dc, cell);
        else
            DrawColumnStyle(res.ColumnStyle(style), &dc, cell, i < m_names.GetSize() ? m_names[i] : CString());
    }
}

void CLumoListHeadWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The press position is kept in screen coordinates and stays unchanged during the resize;
    // OnMouseMove measures the whole distance from it.
    CPoint screen = point;
    ClientToScreen(&screen);
    CLumoFrameWnd::SetLastPoint(screen);
    CLumoFrameWnd::SetMouseTracking(true);
    // With the capture held, the moves and the release still arrive when the mouse leaves the
    // narrow header.
    SetCapture();
    const int x = point.x + ShownScroll();
    const int edge = EdgeAt(x);
    if (edge >= 0) {
        m_nResizing = edge;
        m_nDragStartWidth = static_cast<int>(m_widths[static_cast<size_t>(edge)]);
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        // Beyond the columns ColumnAt gives -1 and no caption is marked. The direction flips with
        // each such click, whichever column is hit. Only the mark changes here; no rows are
        // reordered.
        m_nSortColumn = ColumnAt(x);
        m_nSortUp = !m_nSortUp;
        Invalidate(TRUE);
    }
    CLumoWnd::OnLButtonDown(nFlags, point);
}

void CLumoListHeadWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_nResizing < 0) {
        // While a press on a caption holds the capture, the cursor is left as the press set it.
        if (::GetCapture() != m_hWnd)
            ::SetCursor(::LoadCursor(nullptr, EdgeAt(point.x + ShownScroll()) >= 0 ? IDC_SIZEWE : IDC_ARROW));
        Default();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    const int moved = screen.x - CLumoFrameWnd::GetLastPoint().x;
    // Works from the width at the press and not from the last one, so the lower limit does not
    // shift the edge away from the mouse: from 60, a move of -50 gives 16, and going back to -10
    // gives 50.
    m_widths[static_cast<size_t>(m_nResizing)] = static_cast<UINT>(std::max(kMinWidth, m_nDragStartWidth + moved));
    if (m_pList) {
        // The list's content width is the sum of the columns.
        CClientDC dc(m_pList->m_hWnd ? m_pList : nullptr);
        m_pList->UpdateMetrics(&dc);
        if (m_pList->m_hWnd)
            m_pList->Invalidate(TRUE);
    }
    Invalidate(TRUE);
    // Paints at once, so that the header keeps up with the mouse.
    UpdateWindow();
    Default();
}

// Can run twice for one release, since ReleaseCapture sends the capture change before OnLButtonUp
// goes on. It only resets values, so the second run has no effect.
void CLumoListHeadWnd::EndDrag()
{
    m_nResizing = -1;
    CLumoFrameWnd::SetMouseTracking(false);
}

void CLumoListHeadWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    EndDrag();
    CLumoWnd::OnLButtonUp(nFlags, point);
}

void CLumoListHeadWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Another window may take the capture in the middle of a resize. Without this, later moves
    // with no button held would go on changing the width.
    if (pWnd != this)
        EndDrag();
    CLumoStretchWnd::OnCaptureChanged(pWnd);
}
