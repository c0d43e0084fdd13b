/*
 * Draws rows of styled cells and changes the selection state of rows. The rows come from m_pData
 * and the column widths from m_pHead; without data the list is empty, and without a header a row
 * is one cell as wide as the client area. The base class picks the rows to paint and calls back
 * for the row count, the metrics and the drawing. CellsOf gives drawing and hit testing the same
 * rectangles, so the two agree. State changes go through ChangeRowState, which writes the row back
 * to the data.
 */
#include <lumo_mfc/CLumoListBoxWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoListData.h>
#include <lumo_mfc/CLumoListHeadWnd.h>
#include <lumo_mfc/CLumoSkinResources.h>

#include <base/Exception.h>

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CLumoListBoxWnd, CLumoListWnd)

namespace {

constexpr CLumoKey kCollNormal{.name = "lb_coll_normal", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kCollFocused{.name = "lb_coll_focused", .kind = LumoKeyKind::Int,
                                .need = LumoKeyNeed::Required, .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kCollActive{.name = "lb_coll_active", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                               .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kCollSelected{.name = "lb_coll_selected", .kind = LumoKeyKind::Int,
                                 .need = LumoKeyNeed::Required, .ref = LumoKeyRef::ColumnStyle};
constexpr CLumoKey kRectFocused{.name = "lb_rect_focused", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::Required,
                                .ref = LumoKeyRef::RectStyle};
constexpr CLumoKey kRectFillEmpty{.name = "lb_rect_fillempty", .kind = LumoKeyKind::Int,
                                  .need = LumoKeyNeed::Required, .ref = LumoKeyRef::RectStyle};
constexpr const CLumoKey* kKeys[] = {&kCollNormal,   &kCollFocused,   &kCollActive,
                                     &kCollSelected, &kRectFocused, &kRectFillEmpty};

const CLumoColumnStyle* Style(int index) { return CLumoSkinResources::Get().ColumnStyle(index); }

} // namespace

const CLumoKeyTable CLumoListBoxWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoListBoxWnd::CLumoListBoxWnd() = default;

BOOL CLumoListBoxWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoListWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    int normal = 0, focused = 0, active = 0, selected = 0, rectFocused = 0, rectEmpty = 0;
    // The reads are not tested one by one; Complete answers for all of them before any value is
    // used.
    t.Int(kCollNormal, normal);
    t.Int(kCollFocused, focused);
    t.Int(kCollActive, active);
    t.Int(kCollSelected, selected);
    t.Int(kRectFocused, rectFocused);
    t.Int(kRectFillEmpty, rectEmpty);
    if (!t.Complete())
        return FALSE;
    // Templates number the styles from 1 and the lookup counts from 0, so lb_coll_normal=3 becomes
    // index 2.
    m_nCollNormal = normal - 1;
    m_nCollFocused = focused - 1;
    m_nCollActive = active - 1;
    m_nCollSelected = selected - 1;
    m_nRectFocused = rectFocused - 1;
    m_nRectFillEmpty = rectEmpty - 1;
    // The row height is the normal style's minimum height; the row count
    // and the page step divide by it.
    const CLumoColumnStyle* style = Style(m_nCollNormal);
    if (!style)
        LUMO_THROW(EK_EXTERNAL,
                   ReportText("WND template %s: lb_coll_normal names column style %d, which does not exist\n", name,
                              normal)
                       .c_str());
    if (style->minsize.cy <= 0)
        LUMO_THROW(EK_EXTERNAL, ReportText("WND template %s: the rows have no height: column style %d of "
                                           "lb_coll_normal has a minsize height of %d\n",
                                           name, normal, static_cast<int>(style->minsize.cy))
                                    .c_str());
    return TRUE;
}

int CLumoListBoxWnd::GetRowCount() { return m_pData ? m_pData->GetRowCount() : 0; }

// Needs no device context: the width is the sum of the header's columns and the height belongs to
// the normal style. Without a header the width is 0, which makes PrepareDC hold the horizontal
// scroll at 0.
void CLumoListBoxWnd::GetMetrics(CDC*, int& nWidth, int& nRowHeight)
{
    nWidth = m_pHead ? m_pHead->GetTotalWidth() : 0;
    const CLumoColumnStyle* style = Style(m_nCollNormal);
    nRowHeight = style ? static_cast<int>(style->minsize.cy) : 0;
}

// Turns a row's top in content coordinates into cell rectangles in client coordinates. With a
// header, one filler cell follows the columns and covers what is left of the client width. Widths
// of 100 and 50, a horizontal scroll of 20 and a client width of 200 give cells from -20 to 80 and
// 80 to 130, then a filler of 200 + 20 - 150 = 70 pixels from 130 to 200.
std::vector<RECT> CLumoListBoxWnd::CellsOf(int y)
{
    RECT client{};
    GetClientRect(&client);
    const LONG top = y - m_nScrollY, bottom = top + m_nRowHeight;
    std::vector<RECT> cells;
    if (!m_pHead) {
        cells.push_back(RECT{0, top, client.right, bottom});
        return cells;
    }
    const int columns = m_pHead->GetColumnCount();
    // The sum runs in 64 bits and is cut to INT_MAX only when stored, so that very wide columns
    // cannot wrap round to negative positions.
    long long x = 0;
    for (int i = 0; i < columns; ++i) {
        const long long width = m_pHead->m_widths[static_cast<size_t>(i)];
        cells.push_back(RECT{static_cast<LONG>(std::min<long long>(x - m_nScrollX, INT_MAX)), top,
                             static_cast<LONG>(std::min<long long>(x + width - m_nScrollX, INT_MAX)), bottom});
        x += width;
    }
    const LONG left = static_cast<LONG>(std::min<long long>(x - m_nScrollX, INT_MAX));
    const int filler = std::max(0, static_cast<int>(client.right) + m_nScrollX - m_nContentWidth);
    cells.push_back(RECT{left, top, static_cast<LONG>(std::min<long long>(1LL * left + filler, INT_MAX)), bottom});
    return cells;
}

// Number of cells that can hold text, which leaves out the filler. CellsOf adds the filler
// whenever there is a header, so the subtraction cannot go below zero.
size_t CLumoListBoxWnd::TextCells(const std::vector<RECT>& cells) const
{
    return m_pHead ? cells.size() - 1 : cells.size();
}

void CLumoListBoxWnd::DrawRow(CDC* pDC, int nRow, int y, BOOL bFocused)
{
    if (!m_pData)
        return;
    // Line-based data returns one shared record that its next GetRow call refills, so this
    // reference must not be kept across a fetch of another row.
    const CLumoListRow& row = m_pData->GetRow(nRow);
    const int base = row.nState == LUMO_ROW_SELECTED ? m_nCollSelected : m_nCollNormal;
    // The active row takes precedence over the current one, and that over the selection. The cell
    // frame keeps the base style, so a selected row that is also current has the selected frame
    // with the focused icon and text.
    const int state = nRow == m_nActive ? m_nCollActive : bFocused ? m_nCollFocused : base;
    const CLumoColumnStyle* baseStyle = Style(base);
    const CLumoColumnStyle* stateStyle = Style(state);
    RECT client{};
    GetClientRect(&client);
    const std::vector<RECT> cells = CellsOf(y);
    const size_t texts = TextCells(cells);
    for (size_t i = 0; i < cells.size(); ++i) {
        const RECT& cell = cells[i];
        // Cells outside the client area are not drawn; nor are empty ones
        // (an icon would stand beside them).
        if (cell.right <= cell.left || cell.right <= 0 || cell.left >= client.right)
            continue;
        DrawColumnFrame(baseStyle, pDC, cell);
        if (i >= texts)
            continue;
        DrawColumnIcon(stateStyle, pDC, cell);
        // A row may hold fewer cells than there are columns; the remaining columns get a frame and
        // an icon but no text.
        if (i < row.cells.size())
            DrawColumnText(stateStyle, pDC, cell, row.cells[i]);
    }
    if (bFocused) {
        // The focus rectangle ends with the last column and leaves out the filler: a content width
        // of 150 scrolled by 20 ends at 130.
        const int right = m_pHead ? m_nContentWidth - m_nScrollX : static_cast<int>(client.right);
        RECT focus{0, y - m_nScrollY, right, y - m_nScrollY + m_nRowHeight};
        if (focus.right > focus.left)
            pDC->DrawFocusRect(&focus);
    }
}

BOOL CLumoListBoxWnd::IsOverText(CDC* pDC, int x, int y)
{
    const int nRow = RowAt(CPoint(x, y));
    if (nRow < 0 || !m_pData)
        return FALSE;
    const CLumoListRow& row = m_pData->GetRow(nRow);
    const CLumoColumnStyle* style = Style(row.nState == LUMO_ROW_SELECTED ? m_nCollSelected : m_nCollNormal);
    if (!style)
        return FALSE;
    // RowTop is in content coordinates and CellsOf takes the scroll off, so the cells can be
    // compared with the client point as it came.
    const std::vector<RECT> cells = CellsOf(RowTop(nRow));
    for (size_t i = 0; i < TextCells(cells) && i < row.cells.size(); ++i)
        if (IsPointOverColumnText(style, pDC, cells[i], POINT{x, y}, row.cells[i]))
            return TRUE;
    return FALSE;
}

void CLumoListBoxWnd::DrawEmpty(CDC* pDC, const RECT& rect)
{
    if (const CLumoRectStyle* style = CLumoSkinResources::Get().RectStyle(m_nRectFillEmpty))
        DrawRectStyle(style, pDC, rect);
}

// Passes the change on to the header so that the captions move sideways with the cells. The header
// ignores vertical records.
void CLumoListBoxWnd::OnLinkedChange(CLumoScrollState* pState)
{
    CLumoListWnd::OnLinkedChange(pState);
    if (m_pHead)
        m_pHead->OnLinkedChange(pState);
}

// Reads a row, lets fn compute its new state and stores the row again. A row number out of range
// or a list without data changes nothing, so callers may pass -1. Nothing is repainted here; that
// is up to the caller.
template <class Fn>
void CLumoListBoxWnd::ChangeRowState(int nRow, Fn fn)
{
    if (!m_pData || nRow < 0 || nRow >= m_pData->GetRowCount())
        return;
    CLumoListRow& row = m_pData->GetRow(nRow);
    row.nState = fn(row.nState);
    m_pData->StoreRow(row, nRow);
}

// Only a normal row becomes selected; a row in some other state keeps it.
void CLumoListBoxWnd::SelectRow(int nRow)
{
    ChangeRowState(nRow, [](int state) { return state == LUMO_ROW_NORMAL ? LUMO_ROW_SELECTED : state; });
}

void CLumoListBoxWnd::DeselectRow(int nRow)
{
    ChangeRowState(nRow, [](int state) { return state == LUMO_ROW_SELECTED ? LUMO_ROW_NORMAL : state; });
}

// Unlike SelectRow, this turns any state other than selected into selected.
void CLumoListBoxWnd::ToggleRow(int nRow)
{
    ChangeRowState(nRow, [](int state) { return state == LUMO_ROW_SELECTED ? LUMO_ROW_NORMAL : LUMO_ROW_SELECTED; });
}

// Changes the rows from nFrom up to but not including nTo: 2 and 5 cover rows 2, 3 and 4.
// LUMO_ROWS_SELECT_ONE uses nFrom alone.
void CLumoListBoxWnd::SetRowStates(int nFrom, int nTo, int nMode)
{
    switch (nMode) {
    case LUMO_ROWS_SELECT_ONE:
        SelectRow(nFrom);
        ShowRow(nFrom, FALSE);
        break;
    case LUMO_ROWS_SELECT:
    case LUMO_ROWS_DESELECT:
        for (int row = nFrom; row < nTo; ++row)
            nMode == LUMO_ROWS_SELECT ? SelectRow(row) : DeselectRow(row);
        // A range is repainted once as a whole and the list does not scroll.
        if (m_hWnd)
            Invalidate(TRUE);
        break;
    case LUMO_ROWS_TOGGLE:
        for (int row = nFrom; row < nTo; ++row) {
            ToggleRow(row);
            // ShowRow repaints the row and also scrolls to it, so the list ends up showing the
            // last row toggled.
            ShowRow(row, FALSE);
        }
        break;
    default:
        break;
    }
}

void CLumoListBoxWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    const int row = RightClickRow(point);
    if (row >= 0) {
        ToggleRow(row);
        // SetCurrent does nothing when the clicked row is already current, so the new state needs
        // a repaint of its own.
        InvalidateRow(row);
    }
    // Goes past CLumoListWnd on purpose of the call order: its handler would run RightClickRow a
    // second time.
    CLumoWnd::OnRButtonDown(nFlags, point);
}

void CLumoListBoxWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_INSERT) {
        // Insert selects the current row and steps down, so repeated presses select consecutive
        // rows. With no current row, the step goes to row 0.
        if (m_nCurrent >= 0) {
            SelectRow(m_nCurrent);
            ShowRow(m_nCurrent, FALSE);
        }
        MoveCurrent(TRUE);
        return;
    }
    if (nChar == VK_APPS) {
        // A right click at a third of the width, on the current row.
        EnsureMetrics();
        RECT client{};
        GetClientRect(&client);
        // Middle of the current row in client coordinates: row 3 of 20-pixel rows with a scroll of
        // 10 gives 60 - 10 + 10 = 60.
        const int y = RowTop(m_nCurrent) - m_nScrollY + m_nRowHeight / 2;
        NotifyFrame(WM_RBUTTONDOWN, 0, static_cast<int>(client.right) / 3, y);
    }
    CLumoListWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
