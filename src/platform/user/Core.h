// The window core: the window table with stale-safe handles, the window
// tree, the message queue, timers and input state. Only the files of this
// module include it.
#pragma once

#include "Backend.h"

#include <platform/gdi_surface.h>
#include <platform/region.h>
#include <platform/user_nonclient.h>
#include <win/error.h>
#include <win/user.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wnd_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

enum class ShowState { Normal, Minimized, Maximized };

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // WS_CHILD windows: the parent; others: none (the desktop)
    HWND owner = nullptr;   // top-level windows: the owner, if any
    std::vector<HWND> children;  // bottom to top: later children lie above
    RECT rect{};    // window rectangle, in the parent's client coordinates (screen for top-level)
    RECT client{};  // client rectangle, in window coordinates
    std::string text;
    LONG_PTR user_data = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    std::vector<BYTE> extra;
    std::optional<Region> shape;  // window region, window coordinates
    Region update;                // update region, client coordinates
    bool erase = false;           // WM_ERASEBKGND due at the next BeginPaint
    bool nc_dirty = false;        // the non-client area needs painting
    bool destroying = false;
    bool created = false;         // WM_NCCREATE accepted
    ShowState show = ShowState::Normal;
    ShowState before_minimize = ShowState::Normal;
    RECT restore_rect{};
    // Top-level windows only.
    std::shared_ptr<Surface> surface;
    NativeWindow native = 0;
    bool track_leave = false;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    DWORD due;
};

// A change of one key's state that travels with an input message.
struct KeyChange {
    int vk = -1;  // none
    BYTE state = 0;
};
// A queued message; input messages carry the key change they report and
// a key-down the character it types, so both apply when it is taken.
struct Queued {
    MSG msg{};
    KeyChange key;
    char ch = 0;
    // Mouse input: its client-area message and the buttons held. Its window
    // (the capture holder, or the window under msg.pt) is chosen when the
    // message is looked at, as on Windows, so that a capture given up by
    // the handler of one move decides where the press after it goes.
    UINT mouse = 0;
    WPARAM mouse_keys = 0;
};

class Core {
public:
    static Core& Get();

    Backend& Display() { return *backend_; }
    bool Headless() const { return headless_; }
    DWORD Now() { return backend_->Now(); }

    // Handles. A handle names a slot and the slot's generation; a handle of a
    // destroyed window names an old generation and resolves to null.
    Window* Find(HWND hwnd);
    // As Find, and sets ERROR_INVALID_WINDOW_HANDLE when it fails.
    Window* Check(HWND hwnd);
    HWND Desktop() const { return desktop_; }
    HWND Taskbar() const { return taskbar_; }

    // Classes.
    ATOM Register(const WNDCLASS& wc);
    std::shared_ptr<WindowClass> FindClass(const char* name);

    HWND Create(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int w,
                int h, HWND parent, HMENU menu, HINSTANCE instance, void* param);
    bool Destroy(HWND hwnd);

    // Tree and geometry.
    HWND TopLevelOf(HWND hwnd);
    // Bottom to top. A caller that sends messages while walking it walks a
    // copy: a window procedure may create or destroy windows.
    const std::vector<HWND>& TopLevels() const { return top_levels_; }
    std::vector<HWND>* SiblingsOf(Window* w);
    POINT ScreenOriginOfWindow(Window* w);  // window rectangle's top-left on the screen
    POINT ScreenOriginOfClient(Window* w);
    POINT SurfaceOriginOfWindow(Window* w);  // in its top-level window's surface
    bool IsVisibleNow(Window* w);             // itself and every ancestor visible
    HWND HitTest(POINT screen, int* hit);
    // The part of the window at a screen point: HTCLIENT, HTVSCROLL,
    // HTHSCROLL or HTNOWHERE (what DefWindowProc answers to WM_NCHITTEST).
    int PartAt(Window* w, POINT screen);
    HWND ChildFromPoint(HWND parent, POINT client, UINT flags);
    void ComputeClient(Window* w);
    bool SetPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
    bool Show(HWND hwnd, int cmd);
    void SetShape(HWND hwnd, std::optional<Region> shape, bool redraw);
    void SetText(Window* w, const char* text);

    // Painting.
    void Invalidate(HWND hwnd, const Region* client_area, bool erase, UINT flags);
    void Validate(HWND hwnd, const Region* client_area, bool children);
    // ScrollWindow; scroll and clip in client coordinates, null for the
    // whole client area.
    bool Scroll(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
    Region VisibleRegion(Window* w, bool client_only, bool clip_children);  // surface coordinates
    Region Cover(Window* w);
    HDC MakeDC(HWND hwnd, bool whole_window, const Region* limit);
    bool ReleaseDCOf(HDC dc);
    HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
    void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
    void PaintNonClient(HWND hwnd);
    HWND NextToPaint();  // the first window of the tree with something to paint
    void UpdateNow(HWND hwnd, bool children);
    void Present();
    Surface& ScreenSurface();
    // The screen surface as the display shows it: what was drawn on the
    // screen's device context up to the last Present.
    const Surface& ShownScreenSurface() const { return *screen_shown_; }

    // Messages.
    LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // Ahead of everything queued: the characters TranslateMessage makes.
    void PostFront(const MSG& msg)
    {
        queue_.push_front(Queued{msg, {}, 0});
        ++changes_;
    }
    void PostQuit(int code);
    bool Peek(MSG* out, HWND hwnd, UINT min, UINT max, UINT remove, bool wait);
    LRESULT Dispatch(const MSG* msg);
    LRESULT DefProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // Input state.
    HWND SetCaptureTo(HWND hwnd);
    HWND Capture() const { return capture_; }
    HWND SetFocusTo(HWND hwnd);
    HWND Focus() const { return focus_; }
    HWND Activate(HWND hwnd, WORD how);
    HWND Active() const { return active_; }
    POINT CursorPos() const { return cursor_pos_; }
    void SetCursorPosition(int x, int y);
    HCURSOR SetCursorShape(HCURSOR cursor);
    HCURSOR CursorShape() const { return cursor_; }
    // GetKeyState: the keys as of the input message last taken from the
    // queue. GetAsyncKeyState: the keys as the display reports them now.
    SHORT KeyState(int vk) const { return KeyStateIn(queue_keys_, vk); }
    SHORT AsyncKeyState(int vk) const { return KeyStateIn(keys_, vk); }
    void TrackLeave(HWND hwnd, bool on);

    // Timers.
    UINT_PTR AddTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool RemoveTimer(HWND hwnd, UINT_PTR id);
    std::optional<DWORD> NextTimerDue() const;

    // Events from the backend.
    void OnMouseMove(int x, int y);
    void OnButton(int button, bool down);
    void OnWheel(int delta);
    void OnKey(UINT vk, bool down, UINT scan, bool extended, char ch);
    void OnChar(char ch);
    void OnExpose(HWND top, const RECT& rect);
    void OnIconified(HWND top, bool iconic);
    void OnCloseRequest(HWND top);
    void OnMovedByDisplay(HWND top, int x, int y);

    // Keyboard translation for TranslateMessage: the character typed by the
    // key-down last taken from the queue, if `msg` is that message.
    std::optional<char> CharOfKeyDown(const MSG& msg) const;

    void SetIdleHook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
    void SetCreationHook(void (*hook)(HWND)) { create_hook_ = hook; }
    void SetScrollHooks(ScrollBarHooks* hooks) { scroll_hooks_ = hooks; }
    bool ScrollBarRect(Window* w, ScrollBarKind bar, RECT* rect);

private:
    Core();
    static SHORT KeyStateIn(const BYTE* keys, int vk);
    KeyChange SetKey(int vk, BYTE state);
    void PostInput(const MSG& msg, KeyChange key = {}, char ch = 0);
    void PostInput(const Queued& input);
    void ApplyKey(KeyChange key);
    void DropQueued(HWND hwnd);
    struct Slot {
        WORD generation = 1;
        std::unique_ptr<Window> window;
    };
    HWND Allocate(std::unique_ptr<Window> w);
    void Free(HWND hwnd);
    void SendDestroy(HWND hwnd);
    void FreeTree(HWND hwnd);
    void ActivateOther(HWND leaving);
    void DeliverMouse(UINT msg, POINT screen, KeyChange key = {});
    // Chooses the window of queued mouse input and fills in its message;
    // false when no window takes it (the desktop, the task bar, nothing).
    bool AimMouse(Queued& input);
    void MouseLeaveCheck(HWND now_under);
    void ExposeParent(Window* w, const RECT& old_rect);
    HWND FirstToPaint(HWND hwnd);
    // The point, in the coordinates of the window's rectangle, lies in the
    // rectangle and in the window's region.
    static bool Holds(const Window* w, POINT pt);
    std::optional<MSG> TakeTimer(HWND hwnd, bool remove);
    bool MatchFilter(const MSG& m, HWND hwnd, UINT min, UINT max) const;

    std::unique_ptr<Backend> backend_;
    bool headless_ = false;
    std::vector<Slot> slots_;
    std::vector<size_t> free_slots_;
    std::map<std::string, std::shared_ptr<WindowClass>> classes_;  // lower-case names
    std::vector<HWND> top_levels_;
    HWND desktop_ = nullptr;
    HWND taskbar_ = nullptr;

    std::deque<Queued> queue_;
    bool quit_ = false;
    int quit_code_ = 0;
    std::vector<Timer> timers_;
    UINT_PTR next_timer_id_ = 1;

    HWND capture_ = nullptr;
    HWND focus_ = nullptr;
    HWND active_ = nullptr;
    HWND hover_ = nullptr;
    HWND scroll_track_ = nullptr;  // a scroll bar's button is held
    ScrollBarKind scroll_track_bar_ = ScrollBarKind::Vertical;
    POINT cursor_pos_{0, 0};
    HCURSOR cursor_ = nullptr;
    BYTE keys_[256] = {};        // 0x80 down, 0x01 toggled: as the display reports them
    BYTE queue_keys_[256] = {};  // the same, as of the last input message taken
    struct LastClick {
        HWND hwnd = nullptr;
        int button = -1;
        DWORD time = 0;
        POINT pt{};
    } last_click_;
    // The key-down last taken from the queue and the character it types.
    MSG taken_key_{};
    char taken_char_ = 0;

    std::set<HDC> dcs_;  // the window and screen DCs handed out, until released
    std::shared_ptr<Surface> screen_;
    std::shared_ptr<Surface> screen_shown_;

    std::function<void()> idle_hook_;
    int idle_calls_ = 0;
    // Counts changes an idle hook may make (messages, windows, timers,
    // invalid areas), so a loop knows whether to look again.
    unsigned long changes_ = 0;
    ScrollBarHooks* scroll_hooks_ = nullptr;
    void (*create_hook_)(HWND) = nullptr;
};

// Built-in cursor and icon images (ARGB, premultiplied not needed).
struct CursorImage {
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    std::vector<std::uint32_t> argb;
    int standard_id = 0;  // IDC_* number, or the resource id
};
const CursorImage* CursorImageOf(HCURSOR cursor);
const CursorImage* IconImageOf(HICON icon);

} // namespace platform::user
