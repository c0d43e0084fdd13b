// CLumoTabstopWnd (wnd_type "tabstop"): the tab marker, a small popup
// picture shown at the upper-left corner of the window that TAB focused,
// while TAB is held. It holds the keyboard focus while it is shown and
// gives it back to the marked window when it closes.
#pragma once

#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoTabstopWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoTabstopWnd)

public:
    CLumoTabstopWnd();

    // Shows the marker 6 pixels left of and above the focused window, as a
    // popup of pParent (the frame that owns the marker). With no focused
    // window it stays hidden, m_pFocusWnd null, and its frame closes it.
    void Pop(CWnd* pParent);
    // Gives the focus back to the marked window (once); the frame then
    // deletes the marker.
    void GiveFocusBack();

    CWnd* m_pFocusWnd = nullptr;

private:
    // The handle of m_pFocusWnd: the focus goes back by handle, so a window
    // without a permanent object (a plain control) gets it back as well.
    HWND m_hFocusWnd = nullptr;
};
