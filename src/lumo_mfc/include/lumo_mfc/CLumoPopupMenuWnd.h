// CLumoPopupMenuWnd (wnd_type "popup_menu"): a menu of items on the list
// base, in a pop-up tool window owned by the frame. The item under the mouse
// becomes the current row (drawn in the focused style); the popup takes the
// mouse and the keyboard when the mouse first moves over it, and closes when
// the mouse leaves it while it holds the mouse (without 514), after the
// left button is released on it (514 first: the frame reads the chosen
// item with GetCurrent then), and when it loses activation.
//
// One popup is current at a time: reading a popup's template closes the
// current one first, and a popup becomes current once its template has
// been read. A closing popup leaves its template parent's children and
// destroys its windows at once; then, from the message loop (after the
// handler it closed in has returned, and after the activation that closed
// it has finished), the object is freed, the frame comes to the foreground
// and the focus goes back to the template parent, unless another popup has
// opened meanwhile.
//
// Placement: the layout rectangle (frame client coordinates) is put on the
// screen over the frame and kept on the work area, shifted in when it
// reaches past an edge.
#pragma once

#include <lumo_mfc/CLumoListWnd.h>

#include <vector>

class CLumoPopupMenuWnd : public CLumoListWnd {
    DECLARE_DYNAMIC(CLumoPopupMenuWnd)

public:
    CLumoPopupMenuWnd();
    ~CLumoPopupMenuWnd() override;

    // The keys of the type, after those of its base classes.
    static const CLumoKeyTable kTemplateKeys;
    // The current popup menu, or null.
    static CLumoPopupMenuWnd* GetCurrentPopup();

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    BOOL CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass, DWORD dwStyle,
                              DWORD dwExStyle) override;
    void MoveWindows() override;

    int GetRowCount() override;
    // The item text over the full client width, in the focused style for
    // the current row and in the normal style otherwise.
    void DrawRow(CDC* pDC, int nRow, int y, BOOL bFocused) override;
    // Width: the widest item in the normal style, at least the style's
    // minimum width; row height: the style's minimum height.
    void GetMetrics(CDC* pDC, int& nWidth, int& nRowHeight) override;

    // Closes the popup when it is the current one (see above).
    void Close();

    // Fields, in order (style indexes 0-based).
    int m_nCollNormal = 0;
    int m_nCollFocused = 0;
    std::vector<CString> m_items;

    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;

private:
    // The layout rectangle on the screen, kept on the work area.
    RECT OnScreen(const RECT& rect) const;
};
