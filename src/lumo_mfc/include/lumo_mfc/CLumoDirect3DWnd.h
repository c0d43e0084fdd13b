// CLumoDirect3DWnd (wnd_type "direct3D"): a real window of the frame that
// the engine neither paints nor erases, for another renderer to draw into
// through a device context of the window (CClientDC, GetDC). Whatever that
// renderer drew stays until it draws again. Its mouse and key input is
// reported to the frame as every window's, and dragging on it moves the
// frame.
#pragma once

#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoDirect3DWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoDirect3DWnd)

public:
    CLumoDirect3DWnd();

    // The window's default processing: the update area is validated,
    // nothing is drawn.
    void OnPaint() override;
    // Answered as erased without painting: the default would fill the
    // window with its class background over the renderer's pixels.
    BOOL OnEraseBkgnd(CDC* pDC) override;
};
