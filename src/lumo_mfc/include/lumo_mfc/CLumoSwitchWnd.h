// CLumoSwitchWnd (wnd_type "switch"): an on/off switch. Its state is its
// active face: 0 on, 1 off, 2 on with the mouse above it, 3 off with the
// mouse above it; even states are on. A click toggles it and reports 513
// (the release reports 514) under its ident. Other windows read and set
// the switch through its active face.
#pragma once

#include <lumo_mfc/CLumoHover.h>
#include <lumo_mfc/CLumoStaticWnd.h>

// The states of a switch (its active face).
#define LUMO_SWITCH_ON 0
#define LUMO_SWITCH_OFF 1
#define LUMO_SWITCH_ON_OVER 2
#define LUMO_SWITCH_OFF_OVER 3

class CLumoSwitchWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoSwitchWnd)

public:
    CLumoSwitchWnd();

    // Whether the switch is off: an odd state, or no active face at all.
    BOOL IsOff() const { return (m_nActiveFace & 1) != 0; }

    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    // The state of the switch's parity, with or without the mouse above.
    int StateOf(bool bOver) const;
    void Show(int nState);

    CLumoHover m_hover;
};
