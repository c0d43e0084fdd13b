// CLumoListWnd: the list base of the list boxes and the popup menu. Rows of
// one height lie one below the other in content coordinates (client
// coordinates plus the scroll origin); the list has a current row, moves it
// with the keys, the wheel and the mouse, scrolls to it (one pixel at a
// time up to 100 pixels, in one jump beyond), pans its content when the
// left button drags it, and tells its linked windows (m_linked) its scroll
// state whenever it paints or scrolls. The classes below it supply the
// rows: their count, their height and width, and their drawing.
#pragma once

#include <lumo_mfc/CLumoStretchWnd.h>

class CLumoListWnd : public CLumoStretchWnd {
    DECLARE_DYNAMIC(CLumoListWnd)

public:
    CLumoListWnd();

    // Virtual operations added by the list base, in slot order.
    // Makes a row visible, scrolling smoothly when it is near.
    virtual void ShowRow(int nRow, BOOL bCenter);
    virtual int GetCurrent();
    virtual int GetRowCount() = 0;
    // Draws one row whose top lies at content height y.
    virtual void DrawRow(CDC* pDC, int nRow, int y, BOOL bFocused) = 0;
    // Whether a client point lies on the drawn text of a cell.
    virtual BOOL IsOverText(CDC* pDC, int x, int y);
    // The current row one down or up, within the rows; then 2027, also
    // when nothing moved.
    virtual void MoveCurrent(BOOL bDown);
    virtual void SetCurrent(int nRow, BOOL bCenter);
    // A key the list does not handle.
    virtual void OnOtherKey(UINT nKey);
    virtual void GetMetrics(CDC* pDC, int& nWidth, int& nRowHeight) = 0;
    // Stores GetMetrics as the content width and the row height.
    virtual void UpdateMetrics(CDC* pDC);
    // Sends the vertical and the horizontal scroll state to every linked
    // window.
    virtual void UpdateScrollState();
    virtual int RowTop(int nRow);
    // The rows a content rectangle touches (exact) or covers wholly.
    virtual void RowsFromRect(const RECT& rect, int& nFirst, int& nLast, BOOL bExact);
    // The most rows the list draws: 2147483647 div row height - 1.
    virtual int GetMaxRows();
    // Draws the area below the last row (client coordinates).
    virtual void DrawEmpty(CDC* pDC, const RECT& rect);

    // A linked window moved one axis: scroll there and repaint.
    void OnLinkedChange(CLumoScrollState* pState) override;
    // The list draws in client coordinates and shifts by the scroll origin
    // itself; the origin goes back to 0 on an axis whose content fits.
    void PrepareDC(CDC* pDC, int nFlag) override;

    // Fields, in order.
    int m_nCurrent = -1;   // -1: none
    int m_nScrollX = 0;    // content pixels scrolled out at the left
    int m_nScrollY = 0;    // and at the top
    int m_nContentWidth = 0;
    int m_nRowHeight = -1; // -1: not measured yet
    int m_nPrevCurrent = -1;
    int m_nSeenRowCount = 0; // the row count at the last scroll-state update

    // Message handling.
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

protected:
    // Measures the rows once (row height and content width), before
    // anything divides by the row height.
    void EnsureMetrics();
    // Keeps the scroll origin within the content (the clamping done before
    // every paint).
    void ClampScroll();
    // The largest vertical scroll origin.
    int MaxScrollY();
    // Invalidates the part of a row that lies in the client area.
    void InvalidateRow(int nRow);
    // The row under a client point (exact), or -1.
    int RowAt(CPoint point);
    // Makes the row at a client point current; points outside the client
    // area count as lying on its nearest edge.
    void SelectAtPoint(CPoint point);
    // The right button's part before the notification: the focus, and the
    // row under the point made current; that row, or -1.
    int RightClickRow(CPoint point);
    void TakeFocus();
    // The cursor of a mouse move without the left button.
    void SetHoverCursor(CPoint point);

private:
    // The cursor shown before the drag took the capture.
    HCURSOR m_hSavedCursor = nullptr;
};
