// The standard scroll bars of window frames: state per window and bar,
// painting, and the mouse and timer handling that turns clicks and drags
// into WM_VSCROLL / WM_HSCROLL requests. Installed into the window core
// through its scroll-bar hooks.
//
// | pressed part  | while held                                   | on release                      |
// |---------------|----------------------------------------------|---------------------------------|
// | arrow         | SB_LINEUP/DOWN at once, then repeated by a    | SB_ENDSCROLL                    |
// |               | timer while the pointer stays on the arrow   |                                 |
// | track         | SB_PAGEUP/DOWN at once, then repeated while  | SB_ENDSCROLL                    |
// |               | the pointer stays on that side of the thumb  |                                 |
// | thumb         | SB_THUMBTRACK with each new position         | SB_THUMBPOSITION, SB_ENDSCROLL  |
//
// A disabled bar (EnableScrollBar, or nothing to scroll) ignores the mouse.
// The bar never moves its own position: the window answers the requests
// and calls SetScrollInfo / SetScrollPos.
#pragma once

namespace platform::controls {

// Installs the hooks into the window core (idempotent).
void InstallScrollBars();

} // namespace platform::controls
