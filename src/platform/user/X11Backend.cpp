// The X11 display: one X window per top-level window, shaped with the SHAPE
// extension, undecorated when captionless, override-redirect for tool
// popups; the backing store is put on the screen where it changed; input
// and window-manager events go to the core. Xlib is called through the
// table of platform_xlib, which loads it when the display is first opened.
#include "Core.h"

#include <platform/report.h>
#include <platform/xlib.h>

#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

namespace platform::user {

namespace {

// What the backend knows of one top-level window. mapped follows the server's notices, while
// want_visible is what the core last asked for; the two differ when a window manager unmaps a
// window to minimise it.
struct X11Window {
    ::Window id = 0;
    HWND hwnd = nullptr;
    bool mapped = false;
    bool want_visible = false;
    bool tool = false;
};

// X errors arrive some time after the request that caused them, and Xlib's default handler would
// end the program. Reporting and returning lets it go on when a request named a window that is
// already gone.
int IgnoreErrors(Display* display, XErrorEvent* error)
{
    char text[128];
    xlib::Load()->XGetErrorText(display, error->error_code, text, sizeof text);
    platform::Report("user", "X error ignored: %s (request %d)", text, error->request_code);
    return 0;
}

// The connection to the display broke (the server ended). Xlib would call
// exit(), whose clean-up would run while the program is inside Xlib and
// tear down the windows' state under it; nothing can be drawn any more, so
// the program ends at once with a line that says why.
int DisplayLost(Display*)
{
    platform::Report("user", "the connection to the X display broke; the program ends");
    std::_Exit(1);
}

// Maps a key symbol to a virtual key code, or to 0 when there is none, and OnKeyEvent then tries a
// second symbol. Letters of either case give the capital's code, since Windows numbers keys and
// not characters: both c and C give 67.
UINT VirtualKeyOf(KeySym sym)
{
    if (sym >= XK_a && sym <= XK_z)
        return static_cast<UINT>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z)
        return static_cast<UINT>('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9)
        return static_cast<UINT>('0' + (sym - XK_0));
    if (sym >= XK_F1 && sym <= XK_F12)
        return static_cast<UINT>(VK_F1 + (sym - XK_F1));
    if (sym >= XK_KP_0 && sym <= XK_KP_9)
        return static_cast<UINT>(VK_NUMPAD0 + (sym - XK_KP_0));
    switch (sym) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    // With Shift held many keyboard layouts report this symbol for the Tab key.
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_End: return VK_END;
    case XK_Home: return VK_HOME;
    case XK_Left: return VK_LEFT;
    case XK_Up: return VK_UP;
    case XK_Right: return VK_RIGHT;
    case XK_Down: return VK_DOWN;
    case XK_Insert: return VK_INSERT;
    case XK_Delete: return VK_DELETE;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Pause: return VK_PAUSE;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Num_Lock: return VK_NUMLOCK;
    case XK_Scroll_Lock: return VK_SCROLL;
    case XK_Super_L: return VK_LWIN;
    case XK_Super_R: return VK_RWIN;
    case XK_Menu: return VK_APPS;
    case XK_KP_Multiply: return VK_MULTIPLY;
    case XK_KP_Add: return VK_ADD;
    case XK_KP_Subtract: return VK_SUBTRACT;
    case XK_KP_Decimal: return VK_DECIMAL;
    case XK_KP_Divide: return VK_DIVIDE;
    // The punctuation keys follow their places on the US layout, as the VK_OEM codes do.
    case XK_semicolon: return VK_OEM_1;
    case XK_equal: return VK_OEM_PLUS;
    case XK_comma: return VK_OEM_COMMA;
    case XK_minus: return VK_OEM_MINUS;
    case XK_period: return VK_OEM_PERIOD;
    case XK_slash: return VK_OEM_2;
    case XK_grave: return VK_OEM_3;
    case XK_bracketleft: return VK_OEM_4;
    case XK_backslash: return VK_OEM_5;
    case XK_bracketright: return VK_OEM_6;
    case XK_apostrophe: return VK_OEM_7;
    default: return 0;
    }
}

// Picks the nearest shape in X's cursor font for a cursor id. Ids not listed get the left arrow,
// and so does 32512, the key CurrentCursor uses when there is no image.
unsigned int FontCursorOf(int id)
{
    switch (id) {
    case 32513: return XC_xterm;
    case 32514: return XC_watch;
    case 32515: return XC_crosshair;
    case 32642: return XC_bottom_right_corner;
    case 32643: return XC_bottom_left_corner;
    case 32644: return XC_sb_h_double_arrow;
    case 32645: return XC_sb_v_double_arrow;
    case 32646: return XC_fleur;
    case 32648: return XC_X_cursor;
    case 32649: return XC_hand2;
    default: return XC_left_ptr;
    }
}

// Owns the display connection and everything made on it. Calls from the core become X requests,
// and Poll turns X events back into calls on the core, with windows_ linking X ids to window
// handles.
class X11Backend final : public Backend {
public:
    X11Backend(const xlib::Library& x, Display* display) : x_(x), display_(display)
    {
        // Both handlers apply to the whole process, not just to this connection, and are set
        // before the first request made here.
        x_.XSetErrorHandler(IgnoreErrors);
        x_.XSetIOErrorHandler(DisplayLost);
        screen_ = DefaultScreen(display);
        root_ = RootWindow(display, screen_);
        visual_ = DefaultVisual(display, screen_);
        depth_ = DefaultDepth(display, screen_);
        // False as the last argument creates an atom that does not exist yet, so each of these is
        // valid even on a server without a window manager.
        wm_protocols_ = x_.XInternAtom(display, "WM_PROTOCOLS", False);
        wm_delete_ = x_.XInternAtom(display, "WM_DELETE_WINDOW", False);
        net_wm_name_ = x_.XInternAtom(display, "_NET_WM_NAME", False);
        utf8_ = x_.XInternAtom(display, "UTF8_STRING", False);
        net_wm_pid_ = x_.XInternAtom(display, "_NET_WM_PID", False);
        motif_hints_ = x_.XInternAtom(display, "_MOTIF_WM_HINTS", False);
        workarea_ = x_.XInternAtom(display, "_NET_WORKAREA", False);
        gc_ = x_.XCreateGC(display, root_, 0, nullptr);
        XGCValues values{};
        // Inverting twice restores a pixel, so a drag frame can be removed without knowing what
        // lay under it. IncludeInferiors lets drawing on the root window go over the windows on
        // it, and the plane mask leaves the upper byte of each pixel alone.
        values.function = GXinvert;
        values.subwindow_mode = IncludeInferiors;
        values.plane_mask = 0x00FFFFFF;
        invert_gc_ = x_.XCreateGC(display, root_, GCFunction | GCSubwindowMode | GCPlaneMask, &values);
        int event_base, error_base;
        // The library test comes first, so the query is never called when libXext could not be
        // loaded.
        has_shape_ = x_.HasShape() && x_.XShapeQueryExtension(display, &event_base, &error_base);
        if (!x_.HasShape())
            platform::Report("user", "libXext cannot be loaded; windows stay rectangular");
        else if (!has_shape_)
            platform::Report("user", "the X server has no SHAPE extension; windows stay rectangular");
        // Surface pixels are sent to the server as they are, with red in bits 16 to 23 and blue in
        // the lowest byte. Another layout still runs, but with the colours in the wrong places.
        if (depth_ < 24 || visual_->red_mask != 0xFF0000 || visual_->blue_mask != 0xFF)
            platform::Report("user", "X visual is not 24-bit RGB; colours may be wrong");
    }

    ~X11Backend() override
    {
        // Cursors and graphics contexts live on the connection, so they are freed before it is
        // closed.
        for (auto& [id, cursor] : cursors_)
            x_.XFreeCursor(display_, cursor);
        x_.XFreeGC(display_, gc_);
        x_.XFreeGC(display_, invert_gc_);
        x_.XCloseDisplay(display_);
    }

    const char* Name() const override { return "x11"; }

    SIZE ScreenSize() override
    {
        return SIZE{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
    }

    // Guesses the taskbar from the gap between the screen and the work area. Without the property,
    // or without a gap, the result is an empty rectangle.
    RECT TaskbarRect() override
    {
        // The window manager's work area; what lies outside it on one side
        // is the taskbar.
        SIZE screen = ScreenSize();
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        RECT none{0, 0, 0, 0};
        if (x_.XGetWindowProperty(display_, root_, workarea_, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) != Success ||
            !data)
            return none;
        RECT bar = none;
        if (format == 32 && count >= 4) {
            // Xlib returns 32-bit property items as an array of long, even where a long has 64
            // bits, so the data must not be read as int.
            auto* v = reinterpret_cast<long*>(data);
            RECT work{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                      static_cast<LONG>(v[1] + v[3])};
            // The first side with a gap wins, in the order bottom, top, left, right. On a screen
            // of 1920 by 1080 with a work area 1040 high from the top, the bar is (0, 1040, 1920,
            // 1080).
            if (work.bottom < screen.cy)
                bar = RECT{0, work.bottom, screen.cx, screen.cy};
            else if (work.top > 0)
                bar = RECT{0, 0, screen.cx, work.top};
            else if (work.left > 0)
                bar = RECT{0, 0, work.left, screen.cy};
            else if (work.right < screen.cx)
                bar = RECT{work.right, 0, screen.cx, screen.cy};
        }
        // Xlib allocated the data, so it is freed here, also when the format or the count did not
        // fit.
        x_.XFree(data);
        return bar;
    }

    // Creates the X window without showing it; SetVisible maps it later. Returns 0 when no window
    // could be made.
    NativeWindow CreateTopLevel(HWND hwnd, const TopLevelInfo& info) override
    {
        XSetWindowAttributes attrs{};
        // Without a background the server does not fill newly exposed parts, so nothing flashes
        // before the backing store is put there.
        attrs.background_pixmap = None;
        // A window manager neither decorates nor places an override-redirect window, which is what
        // a tool popup needs.
        attrs.override_redirect = info.tool ? True : False;
        attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                           LeaveWindowMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
        attrs.cursor = CurrentCursor();
        // X refuses a window with a width or height of zero, so an empty rectangle becomes one
        // pixel.
        int w = std::max<int>(1, info.rect.right - info.rect.left);
        int h = std::max<int>(1, info.rect.bottom - info.rect.top);
        ::Window id = x_.XCreateWindow(display_, root_, info.rect.left, info.rect.top, static_cast<unsigned>(w),
                                    static_cast<unsigned>(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                    CWBackPixmap | CWOverrideRedirect | CWEventMask | CWCursor, &attrs);
        if (!id)
            return 0;
        StoreTitle(id, info.title);
        XClassHint hint{};
        // XClassHint holds plain char pointers, so both strings are kept in local variables until
        // the hint has been set.
        std::string res_name = ProgramName();
        hint.res_name = res_name.data();
        std::string res_class = info.class_name;
        hint.res_class = res_class.data();
        x_.XSetClassHint(display_, id, &hint);
        // A property of format 32 is passed as long values, hence the long here and for the hints
        // and the icon below.
        long pid = static_cast<long>(getpid());
        x_.XChangeProperty(display_, id, net_wm_pid_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        // With this protocol announced, the window manager sends a message when the user closes
        // the window, which Poll passes on, instead of cutting the connection.
        x_.XSetWMProtocols(display_, id, &wm_delete_, 1);
        XSizeHints size{};
        // Both flags ask the window manager to keep the given position instead of choosing one of
        // its own.
        size.flags = PPosition | USPosition;
        size.x = info.rect.left;
        size.y = info.rect.top;
        x_.XSetWMNormalHints(display_, id, &size);
        if (!info.decorated) {
            // flags = decorations, decorations = none.
            long hints[5] = {2, 0, 0, 0, 0};
            x_.XChangeProperty(display_, id, motif_hints_, motif_hints_, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(hints), 5);
        }
        if (const CursorImage* icon = IconImageOf(info.icon)) {
            // The icon property is the width, the height and then one item per pixel, so an icon
            // of 32 by 32 has 1026 items.
            std::vector<long> data = {icon->width, icon->height};
            for (std::uint32_t p : icon->argb)
                data.push_back(static_cast<long>(p));
            x_.XChangeProperty(display_, id, x_.XInternAtom(display_, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(data.data()),
                            static_cast<int>(data.size()));
        }
        windows_[id] = X11Window{id, hwnd, false, false, info.tool};
        return static_cast<NativeWindow>(id);
    }

    void DestroyTopLevel(NativeWindow w) override
    {
        x_.XDestroyWindow(display_, static_cast<::Window>(w));
        // The entry goes at once, so events for this window still on their way find no handle in
        // Poll and are not passed on for it.
        windows_.erase(static_cast<::Window>(w));
        x_.XFlush(display_);
    }

    void SetVisible(NativeWindow w, bool visible) override
    {
        auto id = static_cast<::Window>(w);
        // Set before the request goes out: when the unmap notice arrives, Poll can tell a window
        // hidden by the core from one minimised by the window manager.
        if (auto it = windows_.find(id); it != windows_.end())
            it->second.want_visible = visible;
        if (visible)
            x_.XMapRaised(display_, id);
        else
            x_.XUnmapWindow(display_, id);
        // Xlib gathers requests in a buffer; the flush sends them now instead of at the next wait.
        x_.XFlush(display_);
    }

    void SetBounds(NativeWindow w, const RECT& r) override
    {
        x_.XMoveResizeWindow(display_, static_cast<::Window>(w), r.left, r.top,
                          static_cast<unsigned>(std::max<int>(1, r.right - r.left)),
                          static_cast<unsigned>(std::max<int>(1, r.bottom - r.top)));
        x_.XFlush(display_);
    }

    void SetTitle(NativeWindow w, const std::string& title) override { StoreTitle(static_cast<::Window>(w), title); }

    void SetShape(NativeWindow w, const Region* shape) override
    {
        if (!has_shape_)
            return;
        auto id = static_cast<::Window>(w);
        // Without a shape the mask is removed and the window is a full rectangle again. An empty
        // region is something else: it gives a shape with no rectangles, and nothing of the window
        // shows.
        if (!shape) {
            x_.XShapeCombineMask(display_, id, ShapeBounding, 0, 0, None, ShapeSet);
        } else {
            std::vector<XRectangle> rects;
            for (const RECT& r : shape->Rects())
                rects.push_back(XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                                           static_cast<unsigned short>(r.right - r.left),
                                           static_cast<unsigned short>(r.bottom - r.top)});
            // YXBanded promises the server that the rectangles come sorted in bands from top to
            // bottom and, within a band, from left to right, so Rects has to deliver them in that
            // order.
            x_.XShapeCombineRectangles(display_, id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                    ShapeSet, YXBanded);
        }
        x_.XFlush(display_);
    }

    // Only a window manager minimises a window on X: it unmaps the window,
    // and the unmap makes it minimised. Without one (a bare server) nothing
    // happens and the window stays as it is, working.
    Iconified Iconify(NativeWindow w) override
    {
        x_.XIconifyWindow(display_, static_cast<::Window>(w), screen_);
        x_.XFlush(display_);
        // Later tells the caller that the window is not minimised yet; the state changes when Poll
        // sees the unmap notice.
        return Iconified::Later;
    }

    void Raise(NativeWindow w) override { x_.XRaiseWindow(display_, static_cast<::Window>(w)); }

    void Focus(NativeWindow w) override
    {
        // Tool popups (override-redirect) never take the X focus: the keys
        // keep arriving at the main window and the core hands them to its
        // own focus window, and closing the popup cannot drop the focus to
        // the root.
        auto it = windows_.find(static_cast<::Window>(w));
        // Giving the focus to a window that cannot be seen is an X error. For a window not mapped
        // yet, the MapNotify case in Poll sets the focus once it is there.
        if (it != windows_.end() && it->second.mapped && !it->second.tool)
            x_.XSetInputFocus(display_, it->first, RevertToParent, CurrentTime);
    }

    // Puts the dirty parts of a backing store on its window. The coordinates are the same in both,
    // so each rectangle serves as source and target.
    void Present(NativeWindow w, const Surface& surface, const Region& dirty) override
    {
        if (surface.Width() <= 0 || surface.Height() <= 0)
            return;
        // One image over the whole backing store, without a copy: XPutImage
        // sends only each dirty rectangle of it.
        XImage* image = x_.XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<std::uint32_t*>(surface.Pixels())),
                                     static_cast<unsigned>(surface.Width()), static_cast<unsigned>(surface.Height()),
                                     32, surface.Width() * 4);
        if (!image)
            return;
        auto id = static_cast<::Window>(w);
        for (const RECT& r : dirty.Rects()) {
            int width = r.right - r.left, height = r.bottom - r.top;
            if (width > 0 && height > 0)
                x_.XPutImage(display_, id, gc_, image, r.left, r.top, r.left, r.top, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
        }
        // XDestroyImage would otherwise free the surface's pixels together with the image.
        image->data = nullptr;  // the pixels belong to the surface
        XDestroyImage(image);
        // Has to follow the copying, because the new pixels have just overwritten whatever part of
        // a drag frame lay there.
        ReinvertScreenDrawing(id, dirty);
        x_.XFlush(display_);
    }

    // What is drawn inverted on the screen's device context (a drag frame)
    // lies over every window. Pixels a window has just put under it are
    // inverted again, so that the frame stays whole and erasing it later,
    // by inverting once more, leaves no trace on the window. The screen
    // surface starts white: any other pixel is inverted on the display.
    void ReinvertScreenDrawing(::Window id, const Region& dirty)
    {
        auto it = windows_.find(id);
        Window* w = it == windows_.end() ? nullptr : Core::Get().Find(it->second.hwnd);
        if (!w)
            return;
        // The surface last presented counts here, not the current one: just what has reached the
        // display can have been overwritten on it.
        const Surface& shown = Core::Get().ShownScreenSurface();
        for (const RECT& r : dirty.Rects()) {
            for (int y = r.top; y < r.bottom; ++y) {
                // Dirty rectangles are relative to the window, the drag frame to the screen, so
                // the window's position is added for the lookup and left out when drawing.
                const int sy = y + w->rect.top;
                if (sy < 0 || sy >= shown.Height())
                    continue;
                int run = -1;
                // The loop runs one step past the last pixel, where inverted is false, so a run
                // that touches the right edge is closed too. With inverted pixels 5 to 7 and
                // r.right 8, the step at x 8 draws 3 pixels from 5.
                for (int x = r.left; x <= r.right; ++x) {
                    const int sx = x + w->rect.left;
                    const bool inverted =
                        x < r.right && sx >= 0 && sx < shown.Width() && (shown.Pixel(sx, sy) & 0xFFFFFF) != 0xFFFFFF;
                    if (inverted && run < 0)
                        run = x;
                    if (!inverted && run >= 0) {
                        x_.XFillRectangle(display_, id, invert_gc_, run, y, static_cast<unsigned>(x - run), 1);
                        run = -1;
                    }
                }
            }
        }
    }

    void PresentScreen(const Surface& screen, const Surface& before, const Region& dirty) override
    {
        // Only inverting drawing reaches the screen's DC (drag frames), so
        // every pixel that changed is inverted on the root window, over all
        // windows.
        for (const RECT& r : dirty.Rects()) {
            for (int y = r.top; y < r.bottom; ++y) {
                int run = -1;
                for (int x = r.left; x <= r.right; ++x) {
                    // The same extra step at r.right ends an open run; the comparison of x comes
                    // first, so no pixel outside the rectangle is read.
                    bool changed = x < r.right && screen.Pixel(x, y) != before.Pixel(x, y);
                    if (changed && run < 0)
                        run = x;
                    if (!changed && run >= 0) {
                        x_.XFillRectangle(display_, root_, invert_gc_, run, y, static_cast<unsigned>(x - run), 1);
                        run = -1;
                    }
                }
            }
        }
        x_.XFlush(display_);
    }

    void SetCursorShape(HCURSOR cursor) override
    {
        // As on Windows, SetCursor(NULL) takes the cursor off the screen.
        cursor_ = cursor;
        // A null cursor_ alone could also mean that SetCursor was never called, which shows the
        // arrow; the flag keeps the two apart.
        cursor_hidden_ = cursor == nullptr;
        Cursor c = CurrentCursor();
        for (auto& [id, w] : windows_)
            x_.XDefineCursor(display_, id, c);
        x_.XFlush(display_);
    }

    void WarpPointer(int x, int y) override
    {
        x_.XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
        x_.XFlush(display_);
    }

    // Empties the event queue and hands each event to the core, which may in turn queue messages.
    // It does not wait: when nothing is pending it returns at once.
    void Poll() override
    {
        Core& core = Core::Get();
        while (x_.XPending(display_)) {
            XEvent ev;
            x_.XNextEvent(display_, &ev);
            // An event for a window that is not in the map gets a null handle, and the cases that
            // need a window skip it.
            auto it = windows_.find(ev.xany.window);
            HWND hwnd = it == windows_.end() ? nullptr : it->second.hwnd;
            switch (ev.type) {
            case Expose:
                if (hwnd)
                    core.OnExpose(hwnd, RECT{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                                             ev.xexpose.y + ev.xexpose.height});
                break;
            case MotionNotify: {
                // Only the latest position of a burst of moves matters; a
                // move that follows another event (leaving a window) stays
                // behind it.
                while (x_.XEventsQueued(display_, QueuedAlready) > 0) {
                    XEvent next;
                    x_.XPeekEvent(display_, &next);
                    if (next.type != MotionNotify)
                        break;
                    x_.XNextEvent(display_, &ev);
                }
                // Positions are taken relative to the root window, so it does not matter which
                // window reported the move.
                core.OnMouseMove(ev.xmotion.x_root, ev.xmotion.y_root);
                break;
            }
            case LeaveNotify:
                // Without a button held, X reports no moves once the pointer
                // has left the window, while on Windows the capture holder
                // still gets them. So the place the pointer went to is a
                // move: the capture holder sees a point outside its client
                // area (a hover look goes back to normal), and a window that
                // tracks the mouse gets WM_MOUSELEAVE. With a button held the
                // server reports the moves outside the window anyway.
                if (ev.xcrossing.mode == NotifyNormal)
                    core.OnMouseMove(ev.xcrossing.x_root, ev.xcrossing.y_root);
                break;
            case ButtonPress:
            case ButtonRelease: {
                bool down = ev.type == ButtonPress;
                POINT at = core.CursorPos();
                // A button event carries its own position. If the core's differs, a move goes
                // first, so the press lands where the pointer was when the button changed.
                if (at.x != ev.xbutton.x_root || at.y != ev.xbutton.y_root)
                    core.OnMouseMove(ev.xbutton.x_root, ev.xbutton.y_root);
                // X counts the middle button as 2 and the right one as 3, while the core gets 0
                // for left, 1 for right and 2 for middle.
                switch (ev.xbutton.button) {
                case Button1: core.OnButton(0, down); break;
                case Button2: core.OnButton(2, down); break;
                case Button3: core.OnButton(1, down); break;
                // X reports each wheel notch as a press and a release of button 4 or 5; counting
                // the press alone gives one step per notch.
                case Button4:
                    if (down)
                        core.OnWheel(WHEEL_DELTA);
                    break;
                case Button5:
                    if (down)
                        core.OnWheel(-WHEEL_DELTA);
                    break;
                default: break;
                }
                break;
            }
            case KeyPress:
            case KeyRelease:
                OnKeyEvent(ev);
                break;
            case ClientMessage:
                if (hwnd && ev.xclient.message_type == wm_protocols_ &&
                    static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete_)
                    core.OnCloseRequest(hwnd);
                break;
            case ConfigureNotify:
                // A window manager that moves a window sends a notice with root coordinates,
                // marked as sent. The server's own notice is relative to the parent, which may be
                // the manager's frame, so it cannot be used as a position.
                if (hwnd && ev.xconfigure.send_event)
                    core.OnMovedByDisplay(hwnd, ev.xconfigure.x, ev.xconfigure.y);
                break;
            case MapNotify:
                if (it != windows_.end()) {
                    it->second.mapped = true;
                    if (IsIconic(hwnd))
                        core.OnIconified(hwnd, false);
                    // The window was activated before the server mapped it.
                    if (core.Active() == hwnd && !it->second.tool)
                        x_.XSetInputFocus(display_, it->first, RevertToParent, CurrentTime);
                }
                break;
            case UnmapNotify:
                if (it != windows_.end()) {
                    it->second.mapped = false;
                    // The core wanted the window visible and yet it was unmapped, so the window
                    // manager has minimised it. The IsIconic test avoids reporting a window that
                    // is already minimised.
                    if (it->second.want_visible && !IsIconic(hwnd))
                        core.OnIconified(hwnd, true);
                }
                break;
            default:
                break;
            }
        }
    }

    // Sleeps until the connection has data or the timeout in milliseconds runs out; -1 means no
    // limit. The result is true in every case, since a display can always bring input, so Peek
    // never ends a loop by itself with this backend.
    bool Wait(int timeout_ms) override
    {
        x_.XFlush(display_);
        // Events that Xlib has already read no longer make the socket readable, so poll would
        // sleep on them.
        if (x_.XPending(display_))
            return true;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&fd, 1, timeout_ms);
        return true;
    }

    // The monotonic clock does not jump when the system time is set. The cut to 32 bits makes it
    // wrap after about 49.7 days, which is why timers compare signed differences. 5 s and
    // 250000000 ns give 5250.
    DWORD Now() override
    {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<DWORD>(static_cast<unsigned long long>(ts.tv_sec) * 1000ull + ts.tv_nsec / 1000000);
    }

private:
    // Turns one X key event into a key change for the core and, where the key yields text, into
    // characters.
    void OnKeyEvent(XEvent& ev)
    {
        Core& core = Core::Get();
        bool down = ev.type == KeyPress;
        if (!down && x_.XEventsQueued(display_, QueuedAfterReading)) {
            // X reports autorepeat as a release and a press at the same time;
            // Windows sends only the repeated key-down.
            XEvent next;
            x_.XPeekEvent(display_, &next);
            // The release is dropped, and the press behind it is handled as an ordinary key-down
            // at the next turn of Poll.
            if (next.type == KeyPress && next.xkey.keycode == ev.xkey.keycode && next.xkey.time == ev.xkey.time)
                return;
        }
        // The symbol without modifiers names the key itself, while the text takes them into
        // account: on a US layout Shift with the 1 key gives the virtual key '1' and the character
        // '!'.
        KeySym plain = x_.XLookupKeysym(&ev.xkey, 0);
        char text[16] = {};
        KeySym shifted = 0;
        int n = down ? x_.XLookupString(&ev.xkey, text, sizeof text - 1, &shifted, nullptr) : 0;
        UINT vk = VirtualKeyOf(plain);
        if (!vk)
            vk = VirtualKeyOf(shifted);
        // Extended keys are the right-hand Control and Alt and the separate navigation block. The
        // symbols from Home to End include the arrows and the page keys; the keypad's versions
        // have symbols of their own and are not included.
        bool extended = plain == XK_Control_R || plain == XK_Alt_R || (plain >= XK_Home && plain <= XK_End) ||
                        plain == XK_Insert || plain == XK_Delete;
        // X key codes lie 8 above the keyboard's scan codes for the main keys: code 38, the A key
        // on a US keyboard, becomes 30.
        UINT scan = ev.xkey.keycode > 8 ? ev.xkey.keycode - 8 : 0;
        // A single character travels with its key, so it can be given out when that key-down is
        // translated.
        if (vk)
            core.OnKey(vk, down, scan, extended, n == 1 ? text[0] : 0);
        // Text of several bytes, or a character from a key without a virtual key code, does not
        // fit into OnKey and is delivered byte by byte.
        if (n > 1 || (n == 1 && !vk))
            for (int i = 0; i < n; ++i)
                core.OnChar(text[i]);
    }

    // The title is stored twice, in the classic name property and as UTF-8 in the newer one, which
    // current window managers prefer.
    void StoreTitle(::Window id, const std::string& title)
    {
        x_.XStoreName(display_, id, title.c_str());
        x_.XChangeProperty(display_, id, net_wm_name_, utf8_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    }

    static std::string ProgramName()
    {
        char buffer[4096];
        // readlink writes no terminating zero, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0)
            return "program";
        std::string path(buffer, static_cast<size_t>(n));
        auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    // Gives the X cursor for the current state, making it on first use and then taking it from
    // cursors_, so repeated changes between the same shapes create nothing new on the server.
    Cursor CurrentCursor()
    {
        if (cursor_hidden_)
            return BlankCursor();
        const CursorImage* image = CursorImageOf(cursor_);
        // Ids below 1000 are stored negated and drawn from their image; larger ones come from the
        // cursor font. Id 105 gets the key -105, and 32649 keeps its own number. Without an image
        // the key is 32512, the arrow.
        int key = image ? (image->standard_id < 1000 ? -image->standard_id : image->standard_id) : 32512;
        auto it = cursors_.find(key);
        if (it != cursors_.end())
            return it->second;
        Cursor c;
        if (key < 0)
            c = MakeImageCursor(*image);
        else
            c = x_.XCreateFontCursor(display_, FontCursorOf(key));
        cursors_[key] = c;
        return c;
    }

    // A cursor of one transparent pixel, made on first use and kept with
    // the other cursors.
    Cursor BlankCursor()
    {
        constexpr int kBlankKey = 0;
        auto it = cursors_.find(kBlankKey);
        if (it != cursors_.end())
            return it->second;
        char nothing = 0;
        // The same empty bitmap serves as picture and as mask; a mask without any bit set shows no
        // pixel.
        Pixmap empty = x_.XCreateBitmapFromData(display_, root_, &nothing, 1, 1);
        XColor black{};
        Cursor c = x_.XCreatePixmapCursor(display_, empty, empty, &black, &black, 0, 0);
        x_.XFreePixmap(display_, empty);
        cursors_[kBlankKey] = c;
        return c;
    }

    // Reduces a colour image to what a classic X cursor can show: one bit that makes a pixel
    // visible and one that picks black or white.
    Cursor MakeImageCursor(const CursorImage& image)
    {
        // Each row is filled up to whole bytes, so a width of 33 takes 5 bytes.
        int stride = (image.width + 7) / 8;
        std::vector<char> shape(static_cast<size_t>(stride * image.height), 0);
        std::vector<char> mask(shape.size(), 0);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint32_t p = image.argb[static_cast<size_t>(y * image.width + x)];
                // A pixel with alpha 0 stays transparent; any other alpha, however faint, makes it
                // fully visible.
                if (!(p >> 24))
                    continue;
                // The leftmost pixel is the lowest bit of its byte, as X bitmaps require: x 10 is
                // bit 2 of byte 1.
                mask[static_cast<size_t>(y * stride + x / 8)] |= static_cast<char>(1 << (x % 8));
                // Pure black is drawn in the foreground colour, black; every other colour turns
                // white.
                if ((p & 0xFFFFFF) == 0)
                    shape[static_cast<size_t>(y * stride + x / 8)] |= static_cast<char>(1 << (x % 8));
            }
        Pixmap source = x_.XCreateBitmapFromData(display_, root_, shape.data(), static_cast<unsigned>(image.width),
                                              static_cast<unsigned>(image.height));
        Pixmap mask_map = x_.XCreateBitmapFromData(display_, root_, mask.data(), static_cast<unsigned>(image.width),
                                                static_cast<unsigned>(image.height));
        XColor black{}, white{};
        white.red = white.green = white.blue = 0xFFFF;
        Cursor c = x_.XCreatePixmapCursor(display_, source, mask_map, &black, &white, static_cast<unsigned>(image.hot_x),
                                       static_cast<unsigned>(image.hot_y));
        // The cursor keeps what it needs, so both bitmaps can go as soon as it exists.
        x_.XFreePixmap(display_, source);
        x_.XFreePixmap(display_, mask_map);
        return c;
    }

    // A reference to the function table that Load returned; the table has to live as long as the
    // backend, whose destructor still calls through it.
    const xlib::Library& x_;
    Display* display_;
    int screen_ = 0;
    ::Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 24;
    GC gc_;
    GC invert_gc_;
    bool has_shape_ = false;
    Atom wm_protocols_, wm_delete_, net_wm_name_, utf8_, net_wm_pid_, motif_hints_, workarea_;
    std::map<::Window, X11Window> windows_;
    // Freed in the destructor alone, so a cursor in the map stays valid while the windows use it.
    std::map<int, Cursor> cursors_;
    HCURSOR cursor_ = nullptr;
    bool cursor_hidden_ = false; // SetCursor(NULL) was the last call
};

} // namespace

// Returns null when X cannot be used. A library that does not load is reported here, while a
// display that does not open gives null without a line, so the caller has to deal with both. On
// success the backend owns the connection and closes it.
std::unique_ptr<Backend> MakeX11Backend()
{
    const xlib::Library* x = xlib::Load();
    if (!x) {
        platform::Report("user", "cannot load Xlib (%s)", xlib::LoadError().c_str());
        return nullptr;
    }
    Display* display = x->XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::make_unique<X11Backend>(*x, display);
}

} // namespace platform::user
