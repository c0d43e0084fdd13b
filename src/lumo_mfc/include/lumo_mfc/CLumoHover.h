// CLumoHover: the hover protocol of the clickable window types. While the
// mouse is above such a window the window holds the mouse capture, so that
// it sees the move that leaves it, and shows the pointing-hand cursor; when
// the mouse leaves, the capture is released and the cursor that was shown
// before comes back.
#pragma once

#include <mfc/afxwin.h>

class CLumoWnd;

class CLumoHover {
public:
    // bCursor: whether the window shows the hover cursor (tabs of a strip
    // take the capture without changing the cursor).
    explicit CLumoHover(bool bCursor = true) : m_bCursor(bCursor) {}

    // One mouse move at `point` (client coordinates of the window). TRUE
    // while the mouse is above the window (the capture is taken on the
    // first move); FALSE for the move that leaves it, after the capture is
    // released and the remembered cursor is restored.
    BOOL Track(CLumoWnd* pWnd, CPoint point);

private:
    bool m_bCursor;
    // The cursor the hover cursor replaced.
    HCURSOR m_hPrevious = nullptr;
};
