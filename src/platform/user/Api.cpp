// The Windows functions of the window system: thin entries that check their
// arguments and call the core.
#include "Core.h"

#include <platform/report.h>
#include <platform/saturating.h>
#include <platform/user_display.h>
#include <platform/user_hooks.h>

#include <win/gdi.h>

#include <algorithm>
#include <cstring>

using platform::Region;
using platform::user::Core;
using platform::user::ShowState;
using platform::user::Window;

namespace {

// Fetches the core through Core::Get() at each use; the entries below keep no state of their own.
Core& C()
{
    return Core::Get();
}

} // namespace

ATOM WINAPI RegisterClass(const WNDCLASS* wc)
{
    if (!wc)
        return 0;
    return C().Register(*wc);
}

// Looks the class up by name alone; the instance is not compared. Fields that are not copied, such
// as cbClsExtra and the menu name, stay zero from the reset of the output record.
BOOL WINAPI GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS out)
{
    auto cls = C().FindClass(name);
    if (!cls || !out) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = WNDCLASS{};
    out->style = cls->style;
    out->lpfnWndProc = cls->proc;
    out->cbWndExtra = cls->wnd_extra;
    out->hInstance = cls->instance;
    out->hIcon = cls->icon;
    out->hCursor = cls->cursor;
    out->hbrBackground = cls->background;
    // Borrowed from the string of the class record: the caller must not free it, and it is good no
    // longer than that string is.
    out->lpszClassName = cls->name.c_str();
    return TRUE;
}

HWND WINAPI CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int w, int h,
                           HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return C().Create(ex_style, class_name, title, style, x, y, w, h, parent, menu, instance, param);
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    return C().Destroy(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindow(HWND hwnd)
{
    return C().Find(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd)
{
    Window* w = C().Find(hwnd);
    return w && w->show == ShowState::Minimized ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd)
{
    Window* w = C().Find(hwnd);
    return w && w->show == ShowState::Maximized ? TRUE : FALSE;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd)
{
    // Climbs from hwnd through its ancestors, so a grandchild matches on the second step. The
    // comparison starts with the parent, so a window is not its own child, and an unknown or null
    // hwnd ends the loop at once.
    for (Window* w = C().Find(hwnd); w && w->parent; w = C().Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

// Returns whether the window was disabled before, not whether the call worked; a bad handle also
// gives FALSE. WM_ENABLE goes out only when the state really changes.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        C().Send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        // Set before focus and capture move, so code that runs because of those changes already
        // sees the window as disabled.
        w->style |= WS_DISABLED;
        // The focus may sit in a descendant, which can no longer be used when its ancestor is
        // disabled, so it is dropped in that case too.
        if (C().Focus() == hwnd || IsChild(hwnd, C().Focus()))
            C().SetFocusTo(nullptr);
        if (C().Capture() == hwnd)
            C().SetCaptureTo(nullptr);
        C().Send(hwnd, WM_ENABLE, FALSE, 0);
    }
    // Read before any message was sent. The handler of WM_ENABLE may destroy the window, so w must
    // not be used after the Send.
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = C().Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Negative indices name fields of the window record; indices from zero up are byte offsets into
// the extra bytes that the class asked for.
LONG_PTR WINAPI GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        // The step through LONG keeps the sign: a style with bit 31 set, such as WS_POPUP, comes
        // back negative where LONG_PTR is wider, the same value that GetWindowLong gives.
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWLP_USERDATA:
        return w->user_data;
    default:
        // Reads a full LONG_PTR if it fits, else a LONG. With 12 extra bytes, an 8-byte LONG_PTR
        // and a 4-byte LONG, index 4 reads eight bytes, index 8 reads four and index 9 fails.
        // memcpy is used because the offset need not be aligned.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            LONG v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_ID:
        w->id = value;
        break;
    case GWL_STYLE: {
        // Visibility changes go through ShowWindow; the rest of the style
        // takes effect at once (scroll bars and borders at the next frame
        // change).
        DWORD keep = w->style & WS_VISIBLE;
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | keep;
        break;
    }
    case GWL_EXSTYLE:
        w->ex_style = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        w->user_data = value;
        break;
    case GWLP_HWNDPARENT:
        platform::Report("user", "SetWindowLongPtr(GWLP_HWNDPARENT) is not supported");
        return 0;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            std::memcpy(w->extra.data() + index, &value, sizeof value);
            break;
        }
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            LONG v = static_cast<LONG>(value);
            std::memcpy(w->extra.data() + index, &v, sizeof v);
            break;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return old;
}

LONG WINAPI GetWindowLong(HWND hwnd, int index)
{
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

// Chooses by the WS_CHILD style, whereas GWLP_HWNDPARENT above chooses by whether a parent is set.
// For a window without that style the answer is the owner, which may be null.
HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return w->parent;
    return w->owner;
}

HWND WINAPI GetDesktopWindow()
{
    return C().Desktop();
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return nullptr;
    // Windows lists windows from the top of the z-order down: our sibling
    // lists run bottom to top.
    const std::vector<HWND>* sibs = C().SiblingsOf(w);
    switch (cmd) {
    case GW_CHILD:
        // The last entry of the list is the topmost child, which Windows counts as the first.
        return w->children.empty() ? nullptr : w->children.back();
    case GW_OWNER:
        return w->owner;
    case GW_HWNDFIRST:
        return sibs && !sibs->empty() ? sibs->back() : nullptr;
    case GW_HWNDLAST:
        return sibs && !sibs->empty() ? sibs->front() : nullptr;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        // There may be no sibling list for a window; the sibling commands then answer null, as
        // they do at either end of the list.
        if (!sibs)
            return nullptr;
        auto it = std::find(sibs->begin(), sibs->end(), hwnd);
        if (it == sibs->end())
            return nullptr;
        // Next means lower in the z-order, so it steps towards the front of the list. With
        // siblings A, B, C from bottom to top, the next of B is A and the previous is C; A has no
        // next and C no previous.
        if (cmd == GW_HWNDNEXT)
            return it == sibs->begin() ? nullptr : *(it - 1);
        return it + 1 == sibs->end() ? nullptr : *(it + 1);
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

// A null class name or title matches anything. Class names are compared without regard to case,
// titles exactly, and the title is read from the window record without sending WM_GETTEXT.
HWND WINAPI FindWindow(LPCSTR class_name, LPCSTR title)
{
    auto matches = [&](HWND h) {
        Window* w = C().Find(h);
        if (!w)
            return false;
        if (class_name && !IS_INTRESOURCE(class_name) && strcasecmp(w->cls->name.c_str(), class_name) != 0)
            return false;
        if (title && w->text != title)
            return false;
        return true;
    };
    // The taskbar is tried by itself before the list of top-level windows, so it wins over any
    // other window that matches.
    if (HWND bar = C().Taskbar(); bar && matches(bar))
        return bar;
    const std::vector<HWND>& tops = C().TopLevels();
    // Walks from the end because the list runs bottom to top: of several matches the topmost is
    // returned. The matching only reads, so the list cannot change under the iterator.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (matches(*it))
            return *it;
    return nullptr;
}

HWND WINAPI WindowFromPoint(POINT pt)
{
    return C().HitTest(pt, nullptr);
}

HWND WINAPI ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags)
{
    if (!C().Check(parent))
        return nullptr;
    return C().ChildFromPoint(parent, pt, flags);
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt)
{
    // CWP_ALL skips no children, so hidden, disabled and transparent ones can be returned as well.
    return ChildWindowFromPointEx(parent, pt, CWP_ALL);
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint)
{
    // The null insert-after handle has no effect because SWP_NOZORDER is set; the window keeps its
    // place in the z-order and is not activated.
    return C().SetPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW))
               ? TRUE
               : FALSE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    return C().SetPos(hwnd, after, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmd)
{
    return C().Show(hwnd, cmd) ? TRUE : FALSE;
}

BOOL WINAPI BringWindowToTop(HWND hwnd)
{
    // The four zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE. SWP_NOACTIVATE is left out,
    // unlike in MoveWindow.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The stored client rectangle is an offset within the window, while callers expect one that starts
// at 0,0. A stored {3, 22, 203, 122} is returned as {0, 0, 200, 100}.
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = C().Check(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = C().Check(hwnd);
    if (!w || !rect)
        return FALSE;
    POINT o = C().ScreenOriginOfWindow(w);
    *rect = RECT{o.x, o.y, platform::SaturatingAdd(o.x, w->rect.right - w->rect.left),
                 platform::SaturatingAdd(o.y, w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT pt)
{
    Window* w = C().Check(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT o = C().ScreenOriginOfClient(w);
    pt->x = platform::SaturatingAdd(pt->x, o.x);
    pt->y = platform::SaturatingAdd(pt->y, o.y);
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT pt)
{
    Window* w = C().Check(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT o = C().ScreenOriginOfClient(w);
    pt->x = platform::SaturatingSub(pt->x, o.x);
    pt->y = platform::SaturatingSub(pt->y, o.y);
    return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count)
{
    POINT a{0, 0}, b{0, 0};
    if (from && from != C().Desktop()) {
        Window* w = C().Check(from);
        if (!w)
            return 0;
        a = C().ScreenOriginOfClient(w);
    }
    if (to && to != C().Desktop()) {
        Window* w = C().Check(to);
        if (!w)
            return 0;
        b = C().ScreenOriginOfClient(w);
    }
    int dx = platform::SaturatingSub(a.x, b.x), dy = platform::SaturatingSub(a.y, b.y);
    for (UINT i = 0; i < count; ++i) {
        pts[i].x = platform::SaturatingAdd(pts[i].x, dx);
        pts[i].y = platform::SaturatingAdd(pts[i].y, dy);
    }
    SetLastError(0);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

int WINAPI SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return 0;
    // Left empty when rgn is null, which takes the shape away from the window.
    std::optional<Region> shape;
    if (rgn) {
        const Region* r = platform::RegionOf(rgn);
        // On this failure the handle has not been deleted and still belongs to the caller;
        // ownership passes only on the path that copies the region.
        if (!r) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Must be a copy made before the handle is deleted, because r points into the region
        // object behind it.
        shape = *r;
        // The window owns the region from now on.
        DeleteObject(rgn);
    }
    C().SetShape(hwnd, std::move(shape), redraw != FALSE);
    return 1;
}

// Copies the shape into the caller's region and returns its kind. A window without a shape gives
// ERROR, the same as a bad handle.
int WINAPI GetWindowRgn(HWND hwnd, HRGN rgn)
{
    Window* w = C().Check(hwnd);
    if (!w || !w->shape || !rgn)
        return ERROR;
    if (!platform::SetRegionOf(rgn, *w->shape))
        return ERROR;
    return w->shape->Kind();
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!C().Check(hwnd))
        return FALSE;
    // Goes through the window procedure rather than writing the text directly, so a control can
    // handle WM_SETTEXT itself; its answer decides the result.
    return C().Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int max)
{
    if (!C().Check(hwnd) || !buffer || max <= 0)
        return 0;
    // max counts the terminating zero, as WM_GETTEXT defines it.
    return static_cast<int>(C().Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLength(HWND hwnd)
{
    if (!C().Check(hwnd))
        return 0;
    return static_cast<int>(C().Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return FALSE;
    // 0 selects the horizontal bar, 1 the vertical and 3 both; any other value, 2 included, yields
    // no bits and is refused below.
    DWORD bits = bar == 0 ? WS_HSCROLL : bar == 1 ? WS_VSCROLL : bar == 3 ? (WS_HSCROLL | WS_VSCROLL) : 0;
    if (!bits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    // Nothing to change means no messages. This also ends the recursion when a WM_SIZE handler
    // asks again for the bars that are already there.
    if (style == w->style)
        return TRUE;
    w->style = style;
    // The bars take room from the client area, so it is worked out again from the new style before
    // the frame change and before WM_SIZE reports its size.
    C().ComputeClient(w);
    C().SetPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Looked up again because SetPos can run the window procedure, which may destroy the window
    // and leave the old pointer dangling. WM_SIZE is sent by hand, since SWP_NOSIZE was passed
    // although the client area may have changed.
    if ((w = C().Find(hwnd)))
        C().Send(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    return TRUE;
}

// Messages.

LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return C().Send(hwnd, msg, wp, lp);
}

BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return C().Post(hwnd, msg, wp, lp) ? TRUE : FALSE;
}

void WINAPI PostQuitMessage(int code)
{
    C().PostQuit(code);
}

// Has three results: -1 for bad arguments, FALSE for WM_QUIT and TRUE for any other message. A
// loop that only tests for nonzero keeps running on -1.
BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max)
{
    if (!msg)
        return -1;
    // The handle value -1 is a filter for messages posted to the thread without a window, so it
    // must not be checked as a window.
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !C().Check(hwnd))
        return -1;
    C().Peek(msg, hwnd, min, max, PM_REMOVE, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove)
{
    if (!msg)
        return FALSE;
    if (remove & ~(PM_REMOVE | PM_NOYIELD))
        platform::Report("user", "PeekMessage: unsupported flags 0x%x ignored", remove & ~(PM_REMOVE | PM_NOYIELD));
    return C().Peek(msg, hwnd, min, max, remove, false) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    // Empty when the message yields no character; FALSE then tells the caller that nothing was
    // posted.
    auto ch = C().CharOfKeyDown(*msg);
    if (!ch)
        return FALSE;
    UINT char_msg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Copied so that the character message keeps the window, lParam, time and position of its key
    // press.
    MSG m = *msg;
    m.message = char_msg;
    // Through unsigned char so that bytes above 0x7F are not sign-extended: 0xE9 must arrive as
    // 0xE9, not as a huge value with all the upper bits set.
    m.wParam = static_cast<unsigned char>(*ch);
    // Put at the front so that the character is handled right after its key press, ahead of keys
    // that are already queued.
    C().PostFront(m);
    return TRUE;
}

LRESULT WINAPI DispatchMessage(const MSG* msg)
{
    return msg ? C().Dispatch(msg) : 0;
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!proc)
        return 0;
    // Calls the given procedure directly, not the one now set in the window. A subclass procedure
    // can thus pass a message to the procedure it replaced without entering itself again.
    return proc(hwnd, msg, wp, lp);
}

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return C().DefProc(hwnd, msg, wp, lp);
}

// Painting.

namespace {

// Keeps three cases apart: a null handle gives no value, which callers pass on as a null area; a
// valid handle gives a copy; an unknown handle gives an empty region, so that it touches nothing
// instead of everything.
std::optional<Region> RegionArg(HRGN rgn)
{
    if (!rgn)
        return std::nullopt;
    const Region* r = platform::RegionOf(rgn);
    return r ? std::optional<Region>(*r) : std::optional<Region>(Region());
}

} // namespace

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        // Without a window, every top-level window is invalidated whole, with its children and
        // frame; the rectangle is not used.
        for (HWND t : C().TopLevels())
            C().Invalidate(t, nullptr, erase != FALSE, RDW_ALLCHILDREN | RDW_FRAME);
        return TRUE;
    }
    if (!C().Check(hwnd))
        return FALSE;
    if (rect) {
        Region area(*rect);
        C().Invalidate(hwnd, &area, erase != FALSE, 0);
    } else {
        C().Invalidate(hwnd, nullptr, erase != FALSE, 0);
    }
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!C().Check(hwnd))
        return FALSE;
    if (rect) {
        Region area(*rect);
        // The last argument tells whether children are validated too, as RedrawWindow uses it for
        // RDW_ALLCHILDREN. Here they keep their pending updates.
        C().Validate(hwnd, &area, false);
    } else {
        C().Validate(hwnd, nullptr, false);
    }
    return TRUE;
}

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip)
{
    return C().Scroll(hwnd, dx, dy, rect, clip) ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND hwnd)
{
    if (!C().Check(hwnd))
        return FALSE;
    // The second argument includes the children; RedrawWindow passes false there for
    // RDW_NOCHILDREN.
    C().UpdateNow(hwnd, true);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags)
{
    if (!hwnd)
        hwnd = C().Desktop();
    if (!C().Check(hwnd))
        return FALSE;
    constexpr UINT known = RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_VALIDATE | RDW_NOINTERNALPAINT |
                           RDW_NOERASE | RDW_NOCHILDREN | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW |
                           RDW_FRAME | RDW_NOFRAME;
    if (flags & ~known)
        platform::Report("user", "RedrawWindow: unsupported flags 0x%x ignored", flags & ~known);
    std::optional<Region> area;
    if (rgn)
        area = RegionArg(rgn);
    else if (rect)
        area = Region(*rect);
    if (hwnd == C().Desktop()) {
        std::vector<HWND> tops = C().TopLevels();
        for (HWND t : tops)
            RedrawWindow(t, nullptr, nullptr, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    if (flags & RDW_INVALIDATE)
        C().Invalidate(hwnd, area ? &*area : nullptr, (flags & RDW_ERASE) != 0,
                       flags & (RDW_ALLCHILDREN | RDW_NOCHILDREN | RDW_FRAME));
    else if (flags & RDW_VALIDATE)
        C().Validate(hwnd, area ? &*area : nullptr, (flags & RDW_ALLCHILDREN) != 0);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        C().UpdateNow(hwnd, !(flags & RDW_NOCHILDREN));
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = C().Check(hwnd);
    if (!w)
        return FALSE;
    RECT box = w->update.Bounds();
    if (rect)
        *rect = box;
    // Saved before the erase message, whose handler may change the update region or destroy the
    // window; w is not used after that Send.
    bool empty = w->update.IsEmpty();
    if (!empty && erase && w->erase) {
        HDC dc = C().MakeDC(hwnd, false, nullptr);
        // Cleared before sending so that a handler that calls back in here does not start the same
        // erase again.
        w->erase = false;
        C().Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        C().ReleaseDCOf(dc);
    }
    return empty ? FALSE : TRUE;
}

int WINAPI GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL)
{
    Window* w = C().Check(hwnd);
    if (!w || !platform::SetRegionOf(rgn, w->update))
        return ERROR;
    return w->update.Kind();
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    return C().BeginPaint(hwnd, ps);
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    C().EndPaint(hwnd, ps);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd)
{
    // The second argument chooses between the client area and the whole window, as in GetWindowDC;
    // the third is an optional clip region.
    return C().MakeDC(hwnd, false, nullptr);
}

HDC WINAPI GetWindowDC(HWND hwnd)
{
    return C().MakeDC(hwnd, true, nullptr);
}

int WINAPI ReleaseDC(HWND, HDC dc)
{
    return C().ReleaseDCOf(dc) ? 1 : 0;
}

// Input state.

HWND WINAPI SetCapture(HWND hwnd)
{
    return C().SetCaptureTo(hwnd);
}

BOOL WINAPI ReleaseCapture()
{
    C().SetCaptureTo(nullptr);
    return TRUE;
}

HWND WINAPI GetCapture()
{
    return C().Capture();
}

HWND WINAPI SetFocus(HWND hwnd)
{
    return C().SetFocusTo(hwnd);
}

HWND WINAPI GetFocus()
{
    return C().Focus();
}

HWND WINAPI SetActiveWindow(HWND hwnd)
{
    if (!C().Check(hwnd))
        return nullptr;
    return C().Activate(hwnd, WA_ACTIVE);
}

HWND WINAPI GetActiveWindow()
{
    return C().Active();
}

BOOL WINAPI SetForegroundWindow(HWND hwnd)
{
    if (!C().Check(hwnd))
        return FALSE;
    C().Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (tme->dwFlags & ~(TME_LEAVE | TME_CANCEL))
        platform::Report("user", "TrackMouseEvent: unsupported flags 0x%x ignored",
                         tme->dwFlags & ~(TME_LEAVE | TME_CANCEL));
    if (!C().Check(tme->hwndTrack))
        return FALSE;
    if (tme->dwFlags & TME_LEAVE)
        C().TrackLeave(tme->hwndTrack, !(tme->dwFlags & TME_CANCEL));
    return TRUE;
}

SHORT WINAPI GetKeyState(int vk)
{
    return C().KeyState(vk);
}

SHORT WINAPI GetAsyncKeyState(int vk)
{
    // Keeps only the top bit, which says that the key is down. As a SHORT it makes the result
    // negative, so a test for less than zero works.
    return static_cast<SHORT>(C().AsyncKeyState(vk) & 0x8000);
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    return C().AddTimer(hwnd, id, elapse, proc);
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id)
{
    // A null window is allowed: it stands for timers that were set without one.
    if (hwnd && !C().Check(hwnd))
        return FALSE;
    return C().RemoveTimer(hwnd, id) ? TRUE : FALSE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    return C().SetCursorShape(cursor);
}

HCURSOR WINAPI GetCursor()
{
    return C().CursorShape();
}

BOOL WINAPI GetCursorPos(LPPOINT pt)
{
    if (!pt)
        return FALSE;
    *pt = C().CursorPos();
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y)
{
    C().SetCursorPosition(x, y);
    return TRUE;
}

UINT WINAPI GetDoubleClickTime()
{
    return 500;
}

// System metrics.

int WINAPI GetSystemMetrics(int index)
{
    SIZE screen = C().Display().ScreenSize();
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    switch (index) {
    case SM_CXSCREEN:
        return screen.cx;
    case SM_CYSCREEN:
        return screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return work.right - work.left;
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return work.bottom - work.top;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_MOUSEWHEELPRESENT:
        return 1;
    default:
        platform::Report("user", "GetSystemMetrics(%d) is not supported", index);
        return 0;
    }
}

BOOL WINAPI SystemParametersInfo(UINT action, UINT, PVOID param, UINT)
{
    if (action != SPI_GETWORKAREA || !param) {
        platform::Report("user", "SystemParametersInfo(0x%x) is not supported", action);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SIZE screen = C().Display().ScreenSize();
    RECT all{0, 0, screen.cx, screen.cy};
    RECT bar = C().Display().TaskbarRect();
    RECT work = all;
    if (!IsRectEmpty(&bar))
        SubtractRect(&work, &all, &bar);
    *static_cast<RECT*>(param) = work;
    return TRUE;
}

// Returns FALSE when nothing of a is left, with dst emptied. The result is built in a local and
// written last, so dst may be the same rectangle as a or b.
BOOL WINAPI SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    RECT cut;
    if (IntersectRect(&cut, a, b)) {
        // Only a cut across a whole side leaves a rectangle.
        if (EqualRect(&cut, a)) {
            SetRectEmpty(dst);
            return FALSE;
        }
        // The cut spans the full height, so a side can move in. From {0, 0, 100, 50} minus {80, 0,
        // 120, 50} the cut is {80, 0, 100, 50} and the right side moves to 80. A strip in the
        // middle touches neither side and leaves the rectangle whole.
        if (cut.top == r.top && cut.bottom == r.bottom) {
            if (cut.left == r.left)
                r.left = cut.right;
            else if (cut.right == r.right)
                r.right = cut.left;
        } else if (cut.left == r.left && cut.right == r.right) {
            // The same for a cut over the full width, moving the top or bottom. A cut at a corner
            // fits neither case and leaves a unchanged.
            if (cut.top == r.top)
                r.top = cut.bottom;
            else if (cut.bottom == r.bottom)
                r.bottom = cut.top;
        }
    }
    *dst = r;
    return TRUE;
}

// The scroll-bar seam, the creation hook and the kind of display.

namespace platform {

bool DisplayIsInteractive()
{
    return !C().Headless();
}

void SetWindowCreationHook(WindowCreationHook hook)
{
    C().SetCreationHook(hook);
}

void SetScrollBarHooks(ScrollBarHooks* hooks)
{
    C().SetScrollHooks(hooks);
}

bool GetScrollBarRect(HWND hwnd, ScrollBarKind bar, RECT* rect)
{
    Window* w = C().Find(hwnd);
    return w && rect && C().ScrollBarRect(w, bar, rect);
}

void InvalidateScrollBar(HWND hwnd, ScrollBarKind bar)
{
    if (Window* w = C().Find(hwnd); w && C().IsVisibleNow(w)) {
        // Only sets a flag on the window; nothing is painted in this call, and the flag does not
        // tell the bars apart. Hidden windows are not marked.
        w->nc_dirty = true;
    }
}

} // namespace platform
