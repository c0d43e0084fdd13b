/*
 * Gives a list of equally high rows its scrolling, its current row and its mouse and key handling,
 * while derived classes supply the row count, the metrics and the drawing. Rows lie at RowTop in
 * content coordinates, and m_nScrollX and m_nScrollY shift them into the client area. A row height
 * of 0 means not measured yet, so code that needs it calls EnsureMetrics first. OnPaint clamps the
 * scroll position and reports it to the linked windows; positions from outside come in through
 * OnLinkedChange and take effect with the next paint.
 */
#include <lumo_mfc/CLumoListWnd.h>

#include <lumo_mfc/CLumoCursors.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoScrollState.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CLumoListWnd, CLumoStretchWnd)

namespace {

// Scrolling to a row moves one pixel at a time up to this distance and
// jumps beyond it.
constexpr int kSmoothLimit = 100;
// Page Up and Page Down move the current row this many times.
constexpr int kPageRows = 8;
// The wheel moves the current row once per this much of its delta.
constexpr int kWheelStep = 90;

// Without a window the rectangle is empty, so the row and scroll arithmetic also works before
// creation.
RECT ClientOf(const CWnd* wnd)
{
    RECT client{};
    if (wnd->m_hWnd)
        wnd->GetClientRect(&client);
    return client;
}

} // namespace

// A real window placed by edges, that the frame is not dragged by.
CLumoListWnd::CLumoListWnd() { m_dwFlags &= ~LUMO_WF_DRAGTHROUGH; }

// ---------------------------------------------------------------------------
// Rows and scrolling.

void CLumoListWnd::EnsureMetrics()
{
    // Measures only once; a later change of the column widths has to call UpdateMetrics itself.
    if (m_nRowHeight > 0)
        return;
    CClientDC dc(m_hWnd ? this : nullptr);
    PrepareDC(&dc, 0);
    UpdateMetrics(&dc);
}

void CLumoListWnd::UpdateMetrics(CDC* pDC)
{
    GetMetrics(pDC, m_nContentWidth, m_nRowHeight);
}

// The most rows whose pixel positions fit in an int, with one row to spare for RowTop(nRow + 1).
// At a height of 20 this is 107374181, and 107374182 * 20 = 2147483640 still fits. It is 0 before
// the first measurement.
int CLumoListWnd::GetMaxRows() { return m_nRowHeight > 0 ? INT_MAX / m_nRowHeight - 1 : 0; }

int CLumoListWnd::RowTop(int nRow) { return nRow * m_nRowHeight; }

// Gives the first and last row for an area in content coordinates. With 20-pixel rows and an area
// from 10 to 70, bExact gives rows 0 to 3, which include those cut by the edges; without it the
// padding of 19 gives rows 1 to 2.
void CLumoListWnd::RowsFromRect(const RECT& rect, int& nFirst, int& nLast, BOOL bExact)
{
    const int h = m_nRowHeight;
    // An unknown height gives an empty range, so loops over it do not run and nothing is divided
    // by zero.
    if (h <= 0) {
        nFirst = 0;
        nLast = -1;
        return;
    }
    const int pad = bExact ? 0 : h - 1;
    nFirst = (rect.top + pad) / h;
    nLast = std::min((rect.bottom - pad) / h, GetRowCount() - 1);
}

// The scroll position at which the last row ends at the client's bottom edge: 10 rows of 20 in a
// height of 150 give 50. Rows that all fit give 0.
int CLumoListWnd::MaxScrollY()
{
    const int rows = std::min(GetRowCount(), GetMaxRows());
    return std::max(0, rows * m_nRowHeight - ClientOf(this).bottom);
}

void CLumoListWnd::ClampScroll()
{
    const RECT client = ClientOf(this);
    m_nScrollX = std::max(m_nScrollX, 0);
    m_nScrollY = std::max(m_nScrollY, 0);
    // Pulls the content back until its right end meets the client's edge: a content width of 300
    // in a client width of 200 turns a scroll of 150 into 100.
    if (m_nContentWidth < m_nScrollX + client.right)
        m_nScrollX = std::max(0, m_nContentWidth - static_cast<int>(client.right));
    m_nScrollY = std::min(m_nScrollY, MaxScrollY());
}

// Drops the scroll on an axis where everything fits. The origin stays at 0, unlike in the header,
// because the rows are drawn with the scroll already subtracted.
void CLumoListWnd::PrepareDC(CDC* pDC, int)
{
    // Before the first measurement nothing is known to fit.
    if (m_nRowHeight > 0) {
        const RECT client = ClientOf(this);
        const int rows = std::min(GetRowCount(), GetMaxRows());
        if (rows * m_nRowHeight <= client.bottom)
            m_nScrollY = 0;
        if (m_nContentWidth <= client.right)
            m_nScrollX = 0;
    }
    if (pDC)
        pDC->SetViewportOrg(0, 0);
}

void CLumoListWnd::UpdateScrollState()
{
    const RECT client = ClientOf(this);
    const int h = m_nRowHeight;
    const int rows = std::min(GetRowCount(), GetMaxRows());
    // The vertical steps are one row and one page less a row, but at least a row: a height of 150
    // with 20-pixel rows gives (7 - 1) * 20 = 120.
    const CLumoScrollState vertical{LUMO_SCROLL_VERTICAL, rows * h, static_cast<int>(client.bottom), m_nScrollY, h,
                                    h > 0 ? std::max(h, (static_cast<int>(client.bottom) / h - 1) * h) : 0};
    const CLumoScrollState horizontal{LUMO_SCROLL_HORIZONTAL, m_nContentWidth, static_cast<int>(client.right),
                                      m_nScrollX, m_nContentWidth / 20, m_nContentWidth / 5};
    for (INT_PTR i = 0; i < m_linked.GetSize(); ++i) {
        auto* linked = static_cast<CLumoWnd*>(m_linked[i]);
        // Each receiver gets its own copy of the records.
        CLumoScrollState v = vertical, hz = horizontal;
        linked->OnLinkedChange(&v);
        linked->OnLinkedChange(&hz);
    }
}

// Accepts -1, so callers need not test for a missing current row. The upper limit keeps the RowTop
// products within an int.
void CLumoListWnd::InvalidateRow(int nRow)
{
    if (!m_hWnd || nRow < 0 || nRow >= GetMaxRows())
        return;
    const RECT client = ClientOf(this);
    RECT row{0, RowTop(nRow) - m_nScrollY, client.right, RowTop(nRow) + m_nRowHeight - m_nScrollY};
    RECT shown{};
    if (::IntersectRect(&shown, &row, &client))
        InvalidateRect(&shown, TRUE);
}

// Repaints a row and scrolls by the least distance that shows it, or with bCenter brings it to
// about half the client height. A row already in view is repainted but not moved.
void CLumoListWnd::ShowRow(int nRow, BOOL bCenter)
{
    EnsureMetrics();
    const int count = GetRowCount();
    // Linked windows must learn of a changed row count before the scroll, as their range depends
    // on it.
    if (count != m_nSeenRowCount) {
        UpdateScrollState();
        m_nSeenRowCount = count;
    }
    // Rows beyond the most the list draws have no place to scroll to.
    if (nRow < 0 || nRow >= GetMaxRows())
        return;
    const RECT client = ClientOf(this);
    const int height = client.bottom;
    const RECT visible{m_nScrollX, m_nScrollY, m_nScrollX + client.right, m_nScrollY + height};
    int first = 0, last = -1;
    RowsFromRect(visible, first, last, FALSE);
    // The row repaints wherever it shows, so that its pixels never travel
    // with a scroll in an old look.
    InvalidateRow(nRow);
    int target;
    if (nRow < first) {
        target = std::max(0, RowTop(nRow) - (bCenter ? height / 2 : 0));
    } else if (nRow <= last) {
        return;
    } else {
        // Puts the row's lower edge on the client's bottom edge: row 10 of 20-pixel rows in a
        // height of 100 gives 220 - 100 = 120, or 220 - 50 = 170 when centred.
        target = std::max(0, RowTop(nRow + 1) - (bCenter ? height / 2 : height));
    }
    // Every pixel step lands where the paint's clamping leaves it.
    target = std::min(target, MaxScrollY());
    // A scroll to another row also returns to the left end. Going through OnLinkedChange lets the
    // list box move its header along.
    if (m_nScrollX != 0) {
        CLumoScrollState left{LUMO_SCROLL_HORIZONTAL, 0, 0, 0, 0, 0};
        OnLinkedChange(&left);
    }
    if (!m_hWnd) {
        m_nScrollY = target;
        return;
    }
    if (std::abs(target - m_nScrollY) > kSmoothLimit) {
        m_nScrollY = target;
        Invalidate(FALSE);
        UpdateWindow();
        UpdateScrollState();
        return;
    }
    // One pixel at a time: the window's pixels move along and only the
    // uncovered line is painted.
    while (m_nScrollY != target) {
        const int step = target > m_nScrollY ? 1 : -1;
        m_nScrollY += step;
        ScrollWindow(0, -step);
        // The uncovered line must be painted before the next step moves the pixels again.
        UpdateWindow();
        UpdateScrollState();
    }
}

int CLumoListWnd::GetCurrent() { return m_nCurrent; }

BOOL CLumoListWnd::IsOverText(CDC*, int, int) { return FALSE; }

// Steps one row and stops at either end. With no current row both directions lead to row 0, and an
// empty list gives -1.
void CLumoListWnd::MoveCurrent(BOOL bDown)
{
    const int row = std::min(std::max(m_nCurrent + (bDown ? 1 : -1), 0), GetRowCount() - 1);
    SetCurrent(row, FALSE);
    // Sent even when the row stayed at an end of the list, so a notice does not prove a move.
    NotifyFrame(LUMO_NC_LISTROW, 0, 0, 0);
}

// Makes a row current, or none with -1. The present row and numbers beyond the list are ignored
// without a notice.
void CLumoListWnd::SetCurrent(int nRow, BOOL bCenter)
{
    if (nRow == m_nCurrent || nRow < -1 || nRow >= GetRowCount())
        return;
    const int old = m_nCurrent;
    m_nPrevCurrent = old;
    // Must change before ShowRow, which may paint at once and draws the current row by this value.
    m_nCurrent = nRow;
    EnsureMetrics();
    // The old row is marked for repaint before any scroll, so that its highlight does not travel
    // along.
    InvalidateRow(old);
    if (nRow >= 0)
        ShowRow(nRow, bCenter);
    NotifyFrame(LUMO_NC_LISTROW, 0, 0, 0);
}

void CLumoListWnd::OnOtherKey(UINT) {}

void CLumoListWnd::DrawEmpty(CDC*, const RECT&) {}

// Takes over a position from a linked window or from this list itself. It is not clamped here; the
// next OnPaint does that. Any kind other than vertical counts as horizontal.
void CLumoListWnd::OnLinkedChange(CLumoScrollState* pState)
{
    if (!pState)
        return;
    if (pState->nKind == LUMO_SCROLL_VERTICAL)
        m_nScrollY = pState->nPosition;
    else
        m_nScrollX = pState->nPosition;
    if (m_hWnd)
        Invalidate(TRUE);
}

// ---------------------------------------------------------------------------
// Painting.

void CLumoListWnd::OnPaint()
{
    CPaintDC dc(this);
    // Remembered before PrepareDC and ClampScroll can change them, for the comparison below.
    const int x = m_nScrollX, y = m_nScrollY;
    PrepareDC(&dc, 0);
    if (m_nRowHeight <= 0) {
        m_nSeenRowCount = GetRowCount();
        UpdateMetrics(&dc);
    }
    ClampScroll();
    // Reported after the clamping, so linked windows get the position that is really painted.
    UpdateScrollState();
    // The pixels on screen belong to the origin before the clamping: all
    // of them are drawn again.
    if (x != m_nScrollX || y != m_nScrollY)
        Invalidate(FALSE);
    RECT clip{};
    dc.GetClipBox(&clip);
    if (::IsRectEmpty(&clip))
        return;
    ::OffsetRect(&clip, m_nScrollX, m_nScrollY);
    const int rows = std::min(GetRowCount(), GetMaxRows());
    int first = 0, last = -1;
    // The clip is in content coordinates by now: 0 to 40 with a scroll of 30 and 20-pixel rows
    // gives rows 1 to 3.
    RowsFromRect(clip, first, last, TRUE);
    for (int row = std::max(first, 0); row <= last && row < rows; ++row)
        DrawRow(&dc, row, RowTop(row), row == m_nCurrent);
    // The area below the rows, drawn as a whole so that its look does not
    // depend on which part of it is being painted.
    const int end = rows * std::max(m_nRowHeight, 0);
    // Both values are content positions; the scroll comes off only for the rectangle to be drawn.
    if (end < clip.bottom) {
        const RECT client = ClientOf(this);
        DrawEmpty(&dc, RECT{0, std::max(0, end - m_nScrollY), client.right, client.bottom});
    }
}

// ---------------------------------------------------------------------------
// Mouse and keys.

void CLumoListWnd::TakeFocus()
{
    if (m_hWnd && ::GetFocus() != m_hWnd)
        SetFocus();
}

// Gives the row under a client point, or -1 if there is none. With 20-pixel rows and a scroll of
// 30, a y of 25 is content position 55 and so row 2.
int CLumoListWnd::RowAt(CPoint point)
{
    EnsureMetrics();
    const RECT pixel{point.x + m_nScrollX, point.y + m_nScrollY, point.x + m_nScrollX + 1,
                     point.y + m_nScrollY + 1};
    int first = 0, last = -1;
    RowsFromRect(pixel, first, last, TRUE);
    return first >= 0 && first < std::min(GetRowCount(), GetMaxRows()) ? first : -1;
}

// Makes the row at a point current. A point outside the client area is moved to its nearest pixel.
void CLumoListWnd::SelectAtPoint(CPoint point)
{
    EnsureMetrics();
    const RECT client = ClientOf(this);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    const bool above = point.y < 0;
    const bool below = point.y >= client.bottom;
    point.y = std::clamp<LONG>(point.y, 0, client.bottom - 1);
    point.x = std::clamp<LONG>(point.x, 0, client.right - 1);
    const RECT pixel{point.x + m_nScrollX, point.y + m_nScrollY, point.x + m_nScrollX + 1,
                     point.y + m_nScrollY + 1};
    int first = 0, last = -1;
    // Above or below the window, the padded range picks a row that is not cut off. With 20-pixel
    // rows, a scroll of 30 and a height of 100, a point above gives row 2 and one below gives row
    // 5, so the list need not scroll.
    RowsFromRect(pixel, first, last, !above && !below);
    const int row = below ? last : first;
    if (row >= 0 && row < GetRowCount())
        SetCurrent(row, FALSE);
}

int CLumoListWnd::RightClickRow(CPoint point)
{
    TakeFocus();
    const int row = RowAt(point);
    if (row >= 0)
        SetCurrent(row, FALSE);
    return row;
}

void CLumoListWnd::SetHoverCursor(CPoint point)
{
    // An arrow shows over text, and the open hand elsewhere, where a drag pans the list.
    BOOL over = FALSE;
    if (m_hWnd) {
        CClientDC dc(this);
        PrepareDC(&dc, 0);
        over = IsOverText(&dc, point.x, point.y);
    }
    ::SetCursor(over ? ::LoadCursor(nullptr, IDC_ARROW) : LoadLumoCursor(LUMO_IDC_OPEN_HAND));
}

void CLumoListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Cleared on each press and set by a move with the button held; OnLButtonUp tells from it
    // whether there was a drag to finish.
    CLumoFrameWnd::SetMouseTracking(false);
    TakeFocus();
    // A drag measures from here, not from where another window's last
    // mouse move was.
    CPoint screen = point;
    ClientToScreen(&screen);
    CLumoFrameWnd::SetLastPoint(screen);
    SelectAtPoint(point);
    CLumoWnd::OnLButtonDown(nFlags, point);
}

void CLumoListWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (nFlags & MK_LBUTTON) {
        // Drag panning: the content follows the mouse.
        const HCURSOR previous = ::SetCursor(LoadLumoCursor(LUMO_IDC_OPEN_HAND));
        // Only the first move of a drag gets here, so the saved cursor is not overwritten by the
        // hand.
        if (::GetCapture() != m_hWnd) {
            m_hSavedCursor = previous;
            SetCapture();
        }
        const POINT last = CLumoFrameWnd::GetLastPoint();
        const int dx = screen.x - last.x, dy = screen.y - last.y;
        CLumoFrameWnd::SetMouseTracking(true);
        if (dx != 0 || dy != 0) {
            EnsureMetrics();
            const int x = m_nScrollX, y = m_nScrollY;
            // The content follows the mouse, so a move 10 pixels down turns a scroll of 50 into
            // 40.
            m_nScrollY -= dy;
            m_nScrollX -= dx;
            ClampScroll();
            if (x != m_nScrollX || y != m_nScrollY) {
                // A horizontal record is enough: m_nScrollY is already set and the handler
                // repaints the whole list.
                CLumoScrollState moved{LUMO_SCROLL_HORIZONTAL, 0, 0, m_nScrollX, 0, 0};
                OnLinkedChange(&moved);
            }
        }
    } else {
        SetHoverCursor(point);
    }
    // Stored after each move, so a drag adds up small distances, whereas the header measures from
    // the press.
    CLumoFrameWnd::SetLastPoint(screen);
    Default();
}

void CLumoListWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CLumoFrameWnd::IsMouseTracking()) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // Comes after the release of the capture, which restores the saved cursor and would
        // otherwise replace this one.
        SetHoverCursor(point);
        CLumoFrameWnd::SetMouseTracking(false);
    }
    SelectAtPoint(point);
    CLumoWnd::OnLButtonUp(nFlags, point);
}

void CLumoListWnd::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd != this) {
        if (m_hSavedCursor)
            ::SetCursor(m_hSavedCursor);
        m_hSavedCursor = nullptr;
        CLumoFrameWnd::SetMouseTracking(false);
    }
    CLumoStretchWnd::OnCaptureChanged(pWnd);
}

void CLumoListWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    RightClickRow(point);
    CLumoWnd::OnRButtonDown(nFlags, point);
}

BOOL CLumoListWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Whole steps only, and the rest is dropped: a delta of 120 moves one row, 180 two and 60
    // none.
    const int steps = std::abs(zDelta / kWheelStep);
    for (int i = 0; i < steps; ++i)
        MoveCurrent(zDelta < 0);
    return CLumoStretchWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CLumoListWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
        // A page is a series of single steps, so the current row stops at the end of the list and
        // the frame is told of each step.
        for (int i = 0; i < kPageRows; ++i)
            MoveCurrent(nChar == VK_NEXT);
        return;
    case VK_HOME:
        SetCurrent(0, FALSE);
        return;
    case VK_END:
        // An empty list gives -1 here, which SetCurrent accepts as no current row.
        SetCurrent(GetRowCount() - 1, FALSE);
        return;
    case VK_UP:
    case VK_DOWN:
        MoveCurrent(nChar == VK_DOWN);
        return;
    default:
        // Keys without a meaning here go to the derived class and then on to the base window; the
        // navigation keys above stop in this method.
        OnOtherKey(nChar);
        CLumoWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
}
