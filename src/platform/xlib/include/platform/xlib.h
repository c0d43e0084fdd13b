// Xlib and its SHAPE extension (libXext), loaded when a display is first
// wanted instead of being linked. A program thus starts on a machine without
// them, runs headless there, and loads them only when it opens a display.
//
// The table holds one pointer per function the layer calls, named and typed
// as the function itself; call them as `x.XOpenDisplay(nullptr)`. Xlib's
// macros (DefaultScreen, RootWindow, XDestroyImage ...) read the display's
// and image's own fields and work as they are.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <string>

namespace platform::xlib {

#define PLATFORM_XLIB_FUNCTIONS(X)                                                                                 \
    X(XChangeProperty)                                                                                             \
    X(XCloseDisplay)                                                                                               \
    X(XCreateBitmapFromData)                                                                                       \
    X(XCreateFontCursor)                                                                                           \
    X(XCreateGC)                                                                                                   \
    X(XCreateImage)                                                                                                \
    X(XCreatePixmapCursor)                                                                                         \
    X(XCreateSimpleWindow)                                                                                         \
    X(XCreateWindow)                                                                                               \
    X(XDefineCursor)                                                                                               \
    X(XDestroyWindow)                                                                                              \
    X(XDrawString)                                                                                                 \
    X(XEventsQueued)                                                                                               \
    X(XFillRectangle)                                                                                              \
    X(XFlush)                                                                                                      \
    X(XFree)                                                                                                       \
    X(XFreeCursor)                                                                                                 \
    X(XFreeFont)                                                                                                   \
    X(XFreeGC)                                                                                                     \
    X(XFreePixmap)                                                                                                 \
    X(XGetErrorText)                                                                                               \
    X(XGetWindowProperty)                                                                                          \
    X(XIconifyWindow)                                                                                              \
    X(XInternAtom)                                                                                                 \
    X(XLoadQueryFont)                                                                                              \
    X(XLookupKeysym)                                                                                               \
    X(XLookupString)                                                                                               \
    X(XMapRaised)                                                                                                  \
    X(XMoveResizeWindow)                                                                                           \
    X(XNextEvent)                                                                                                  \
    X(XOpenDisplay)                                                                                                \
    X(XPeekEvent)                                                                                                  \
    X(XPending)                                                                                                    \
    X(XPutImage)                                                                                                   \
    X(XRaiseWindow)                                                                                                \
    X(XSelectInput)                                                                                                \
    X(XSetClassHint)                                                                                               \
    X(XSetErrorHandler)                                                                                            \
    X(XSetIOErrorHandler)                                                                                          \
    X(XSetFont)                                                                                                    \
    X(XSetForeground)                                                                                              \
    X(XSetInputFocus)                                                                                              \
    X(XSetWMNormalHints)                                                                                           \
    X(XSetWMProtocols)                                                                                             \
    X(XStoreName)                                                                                                  \
    X(XTextWidth)                                                                                                  \
    X(XUnmapWindow)                                                                                                \
    X(XWarpPointer)

#define PLATFORM_XEXT_FUNCTIONS(X)                                                                                 \
    X(XShapeCombineMask)                                                                                           \
    X(XShapeCombineRectangles)                                                                                     \
    X(XShapeQueryExtension)

struct Library {
#define PLATFORM_XLIB_POINTER(name) decltype(&::name) name = nullptr;
    PLATFORM_XLIB_FUNCTIONS(PLATFORM_XLIB_POINTER)
    // Null when libXext is missing: windows then stay rectangular.
    PLATFORM_XEXT_FUNCTIONS(PLATFORM_XLIB_POINTER)
#undef PLATFORM_XLIB_POINTER

    bool HasShape() const { return XShapeQueryExtension != nullptr; }
};

// The library, loaded on the first call; null when libX11 or one of its
// functions cannot be loaded. The libraries stay loaded until the process
// ends (Xlib cannot be unloaded safely).
const Library* Load();

// Why Load returned null: the loader's message. Empty after a successful
// load.
std::string LoadError();

} // namespace platform::xlib
