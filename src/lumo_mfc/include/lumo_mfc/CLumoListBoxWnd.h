// CLumoListBoxWnd (wnd_type "listbox"): a list whose rows come from a data
// source that the program sets (m_pData), drawn as cells in the columns of
// its header (m_pHead): each row in the column style of its state, the
// current row and the active row in their own styles, the current row with
// a focus rectangle, and the area below the last row in a rect style.
//
// Without a header the list has no columns (content width 0) and draws
// each row's first cell across the whole client width.
#pragma once

#include <lumo_mfc/CLumoListWnd.h>

#include <vector>

class CLumoListData;
class CLumoListHeadWnd;

// Modes of the range operation on row states.
#define LUMO_ROWS_SELECT_ONE 0
#define LUMO_ROWS_SELECT 1
#define LUMO_ROWS_DESELECT 2
#define LUMO_ROWS_TOGGLE 3

class CLumoListBoxWnd : public CLumoListWnd {
    DECLARE_DYNAMIC(CLumoListBoxWnd)

public:
    CLumoListBoxWnd();

    // The keys of the type, after those of its base classes.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;

    int GetRowCount() override;
    void DrawRow(CDC* pDC, int nRow, int y, BOOL bFocused) override;
    BOOL IsOverText(CDC* pDC, int x, int y) override;
    // Width: the sum of the header's column widths; row height: the height
    // of the normal row style's minimum size.
    void GetMetrics(CDC* pDC, int& nWidth, int& nRowHeight) override;
    void DrawEmpty(CDC* pDC, const RECT& rect) override;
    // Also moves the header along a horizontal record.
    void OnLinkedChange(CLumoScrollState* pState) override;

    // Row states, through the data source: normal to selected, back, or
    // the other one.
    void SelectRow(int nRow);
    void DeselectRow(int nRow);
    void ToggleRow(int nRow);
    // Rows from nFrom (inclusive) to nTo (exclusive) in one of the modes
    // LUMO_ROWS_*: select the first row and show it, select or deselect
    // each and repaint, or toggle each and show it.
    void SetRowStates(int nFrom, int nTo, int nMode);

    // Fields, in order (style indexes 0-based).
    int m_nCollSelected = 0;
    int m_nCollNormal = 0;
    int m_nCollActive = 0;
    int m_nCollFocused = 0;
    int m_nRectFocused = 0; // read, not drawn
    int m_nRectFillEmpty = 0;
    int m_nActive = -1;     // drawn in the active style; the engine never changes it
    CLumoListHeadWnd* m_pHead = nullptr; // not owned
    CLumoListData* m_pData = nullptr;    // not owned

    void OnRButtonDown(UINT nFlags, CPoint point) override;
    // Insert and the menu key, besides the list's keys.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    // Changes a row's state: fn maps the old state to the new one.
    template <class Fn>
    void ChangeRowState(int nRow, Fn fn);
    // The cell rectangles of a row whose top lies at content height y, in
    // client coordinates: one per column, then the filler up to the right
    // edge (which has no text).
    std::vector<RECT> CellsOf(int y);
    // How many of those cells hold texts: all but the filler.
    size_t TextCells(const std::vector<RECT>& cells) const;
};
