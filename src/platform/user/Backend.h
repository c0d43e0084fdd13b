// The narrow table of display operations. The core keeps every piece of
// window, message, capture and focus state; a backend is only told about
// changes of top-level windows and asked for the screen, the pointer and new
// input. Every operation has a harmless default, so a backend implements
// only what its display offers.
#pragma once

#include <platform/gdi_surface.h>
#include <win/types.h>

#include <cstdint>
#include <memory>
#include <string>

namespace platform::user {

// A backend's own handle of a top-level window; 0 is none.
using NativeWindow = std::uintptr_t;

struct TopLevelInfo {
    RECT rect;          // screen coordinates
    std::string title;  // the caption
    std::string class_name;
    bool tool = false;        // WS_EX_TOOLWINDOW: override-redirect, no taskbar entry
    bool decorated = false;   // WS_CAPTION: the display may decorate it
    HICON icon = nullptr;     // the class icon, for the taskbar
};

// What became of a request to minimise a top-level window.
enum class Iconified {
    Now,    // the window is minimised
    Later,  // the display minimises it, if anything on it does, and reports it
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    virtual SIZE ScreenSize() = 0;
    // The taskbar's rectangle, or an empty one when the display has none.
    virtual RECT TaskbarRect() { return RECT{0, 0, 0, 0}; }

    virtual NativeWindow CreateTopLevel(HWND hwnd, const TopLevelInfo& info) { return 0; }
    virtual void DestroyTopLevel(NativeWindow w) {}
    virtual void SetVisible(NativeWindow w, bool visible) {}
    virtual void SetBounds(NativeWindow w, const RECT& rect) {}
    virtual void SetTitle(NativeWindow w, const std::string& title) {}
    // The window's shape in window coordinates; null removes it.
    virtual void SetShape(NativeWindow w, const Region* shape) {}
    virtual Iconified Iconify(NativeWindow w) { return Iconified::Now; }
    virtual void Raise(NativeWindow w) {}
    virtual void Focus(NativeWindow w) {}
    // Shows the dirty part of a window's backing store.
    virtual void Present(NativeWindow w, const Surface& surface, const Region& dirty) {}
    // Shows what changed on the screen's own surface (inverted drag frames):
    // `before` is the surface as last presented.
    virtual void PresentScreen(const Surface& screen, const Surface& before, const Region& dirty) {}

    virtual void SetCursorShape(HCURSOR cursor) {}
    virtual void WarpPointer(int x, int y) {}

    // Reads pending input and hands it to the core's event functions.
    virtual void Poll() {}
    // Blocks until input may be pending or timeout_ms passed (-1: no limit).
    // Returns false when waiting could never end (nothing can arrive).
    virtual bool Wait(int timeout_ms) = 0;
    // Milliseconds of the window system's clock.
    virtual DWORD Now() = 0;
    // Called when a message loop is idle before it waits.
    virtual void Idle() {}
};

std::unique_ptr<Backend> MakeHeadlessBackend();
// Null when no display can be opened.
std::unique_ptr<Backend> MakeX11Backend();

} // namespace platform::user
