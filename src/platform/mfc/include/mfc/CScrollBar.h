// CScrollBar: the scroll-bar control as a window object. The programs only
// receive it as the source of WM_HSCROLL and WM_VSCROLL (null for a
// window's own scroll bars).
#pragma once

#include <mfc/CWnd.h>

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

private:
    CScrollBar* AsScrollBar() override { return this; }
};
