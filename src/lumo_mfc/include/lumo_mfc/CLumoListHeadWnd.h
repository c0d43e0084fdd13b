// CLumoListHeadWnd (wnd_type "listbox_head"): the column header of a list
// box: one cell per column with its caption, and a filler cell up to the
// right edge, scrolled along with the list. Dragging a column's right edge
// resizes the column (16 pixels at least); clicking a column makes it the
// sort column and turns the sort direction, which only changes the look:
// the rows are not reordered.
//
// The column count is the number of sizes (lh_coll_sizes); a column without
// a name has an empty caption and names beyond the sizes are not shown.
#pragma once

#include <lumo_mfc/CLumoStretchWnd.h>

#include <vector>

class CLumoListWnd;

class CLumoListHeadWnd : public CLumoStretchWnd {
    DECLARE_DYNAMIC(CLumoListHeadWnd)

public:
    CLumoListHeadWnd();

    // The keys of the type, after those of its base classes.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    // A horizontal record of the list: scroll along.
    void OnLinkedChange(CLumoScrollState* pState) override;
    // Shifts the drawing left by the horizontal scroll (0 when the columns
    // fit).
    void PrepareDC(CDC* pDC, int nFlag) override;

    int GetColumnCount() const { return static_cast<int>(m_widths.size()); }
    // The sum of the column widths.
    int GetTotalWidth() const;

    // Fields, in order (style indexes 0-based).
    CLumoListWnd* m_pList = nullptr;
    CStringArray m_names;
    int m_nScrollX = 0;
    int m_nCollNormal = 0;
    int m_nCollSortedUp = 0;
    int m_nCollSortedDown = 0;
    int m_nSortColumn = 0;  // -1: none
    int m_nSortUp = 0;      // the direction flag
    int m_nDragStartWidth = 0;
    int m_nResizing = -1;   // the column being resized, -1 none
    std::vector<UINT> m_widths;

    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    // The horizontal scroll the drawing uses: 0 when all columns fit.
    int ShownScroll() const;
    // The column whose right edge lies within 3 pixels of content x, or -1.
    int EdgeAt(int x) const;
    // The column under content x, or -1 right of all columns.
    int ColumnAt(int x) const;
    void EndDrag();
};
