// The seam between the window core and the standard scroll bars of a
// window's non-client area (windows with WS_VSCROLL or WS_HSCROLL).
//
// The core reserves the bars' space outside the client area, paints nothing
// there itself and routes mouse input that falls on a bar to the hooks. The
// scroll-bar module installs the hooks once; without them the bars take
// space but stay blank and ignore input.
#pragma once

#include <win/types.h>

namespace platform {

enum class ScrollBarKind { Horizontal = 0, Vertical = 1 };

struct ScrollBarHooks {
    virtual ~ScrollBarHooks() = default;
    // Paints the bar into its rectangle (window coordinates of hdc).
    virtual void Paint(HWND hwnd, ScrollBarKind bar, HDC window_dc, const RECT& bar_rect) {}
    // Mouse input on the bar: message is WM_LBUTTONDOWN, WM_LBUTTONUP,
    // WM_MOUSEMOVE or WM_LBUTTONDBLCLK; pt in window coordinates. While a
    // bar's button is held the core keeps sending it the mouse (its own
    // capture) until the button is released.
    virtual void Mouse(HWND hwnd, ScrollBarKind bar, UINT message, POINT pt) {}
    // Timer ticks while a bar auto-repeats: the hooks start them with
    // SetTimer on the window with ids from 0xFFF0 up, which the core hands
    // here instead of to the window procedure.
    virtual void Timer(HWND hwnd, UINT_PTR id) {}
    // The window is being destroyed: drop its scroll state.
    virtual void Destroyed(HWND hwnd) {}
};

// Installs the hooks (not owned; must outlive every window). nullptr removes.
void SetScrollBarHooks(ScrollBarHooks* hooks);

// The bar's rectangle in window coordinates; false when the window has no
// such bar.
bool GetScrollBarRect(HWND hwnd, ScrollBarKind bar, RECT* rect);

// Asks the core to repaint a bar (after its state changed).
void InvalidateScrollBar(HWND hwnd, ScrollBarKind bar);

// First timer id reserved for the scroll bars' auto-repeat.
constexpr UINT_PTR kScrollBarTimerBase = 0xFFF0;

} // namespace platform
