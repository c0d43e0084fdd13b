// CLumoButtonWnd (wnd_type "button"): a push button. Its state is its active
// face: 0 off, 1 pressed, 2 over (the mouse above it), drawn by the static
// painting rule. It reports the left button going down (513) and up (514)
// and the right button going down (516) under its ident. Dragging it does
// not move the frame.
#pragma once

#include <lumo_mfc/CLumoHover.h>
#include <lumo_mfc/CLumoStaticWnd.h>

// The states of a push button (its active face).
#define LUMO_BTN_OFF 0
#define LUMO_BTN_PRESSED 1
#define LUMO_BTN_OVER 2

class CLumoButtonWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoButtonWnd)

public:
    CLumoButtonWnd();

    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    // The new state, shown at once.
    void Show(int nState);

    CLumoHover m_hover;
};
