// Input state and delivery: capture, focus and activation, the keyboard
// state, timers, the cursor, and the translation of display events into
// mouse and key messages (hit testing, capture, double clicks).
#include "Core.h"

#include <algorithm>
#include <cstdlib>

namespace platform::user {

// Null gives the capture up. The result is the previous holder, or null both when there was none
// and when `hwnd` is invalid, in which case the capture stays as it was.
HWND Core::SetCaptureTo(HWND hwnd)
{
    if (hwnd && !Check(hwnd))
        return nullptr;
    HWND old = capture_;
    if (old == hwnd)
        return old;
    // Stored before the message goes out, so the old holder's handler already sees the new holder
    // and may itself change the capture.
    capture_ = hwnd;
    if (old && Find(old))
        Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

HWND Core::SetFocusTo(HWND hwnd)
{
    if (hwnd) {
        Window* w = Check(hwnd);
        if (!w || w->destroying || hwnd == desktop_)
            return nullptr;
        if (hwnd == focus_)
            return focus_;
        HWND top = TopLevelOf(hwnd);
        // The focus must lie in the active window, so another top-level window is activated first.
        // Activate normally drops the old focus on its way, so `old` below is then null. Its
        // handlers may also destroy `hwnd`, hence the second lookup.
        if (top != active_) {
            Activate(top, WA_ACTIVE);
            if (!Find(hwnd))
                return nullptr;
        }
    }
    HWND old = focus_;
    if (old == hwnd)
        return old;
    focus_ = hwnd;
    if (old && Find(old))
        Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus or destroyed either window, so WM_SETFOCUS
    // goes out only if this change still stands.
    if (hwnd && focus_ == hwnd && Find(hwnd))
        Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old && Find(old) ? old : nullptr), 0);
    return old && Find(old) ? old : nullptr;
}

// Accepts any window and activates its top-level window; null leaves nothing active. Each Send may
// run code that destroys windows or activates others, so handles are looked up again after it and
// a Window pointer is not used past it.
HWND Core::Activate(HWND hwnd, WORD how)
{
    if (hwnd) {
        Window* w = Find(hwnd);
        if (!w || w->destroying)
            return nullptr;
        hwnd = TopLevelOf(hwnd);
        if (hwnd == desktop_ || hwnd == taskbar_)
            return nullptr;
    }
    HWND old = active_;
    if (old == hwnd)
        return old;
    // Set before the messages, so a handler that activates the same window again returns at the
    // check above instead of recursing.
    active_ = hwnd;
    if (old && Find(old)) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        if (Find(old))
            Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    }
    if (hwnd && Find(hwnd) && active_ == hwnd) {
        Window* w = Find(hwnd);
        // Activation raises the window to the top of the z-order.
        auto it = std::find(top_levels_.begin(), top_levels_.end(), hwnd);
        // The list runs bottom to top, so the last entry is the topmost window; one already there
        // is not raised again.
        if (it != top_levels_.end() && it + 1 != top_levels_.end()) {
            top_levels_.erase(it);
            top_levels_.push_back(hwnd);
            if (w->native)
                backend_->Raise(w->native);
        }
        if (w->native && (w->style & WS_VISIBLE))
            backend_->Focus(w->native);
        Send(hwnd, WM_NCACTIVATE, TRUE, 0);
        if (Find(hwnd))
            Send(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0),
                 reinterpret_cast<LPARAM>(old && Find(old) ? old : nullptr));
    }
    // The keyboard focus belongs to the active window or to nobody.
    if (focus_ && (!Find(focus_) || TopLevelOf(focus_) != active_) && active_ == hwnd)
        SetFocusTo(nullptr);
    return old && Find(old) ? old : nullptr;
}

// Bit 0x80 moves to the sign bit, so a held key reads as negative: a stored 0x81 gives 0x8001.
// Codes outside the table read as 0.
SHORT Core::KeyStateIn(const BYTE* keys, int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    BYTE k = keys[vk];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Changes only the display's view of the keys. The caller must pass the returned change on, with a
// queued message or straight to ApplyKey, or KeyState never learns of it. `vk` must be 0 to 255,
// as it is not checked here.
KeyChange Core::SetKey(int vk, BYTE state)
{
    keys_[vk] = state;
    return KeyChange{vk, state};
}

// A default KeyChange has vk -1 and changes nothing.
void Core::ApplyKey(KeyChange key)
{
    if (key.vk >= 0)
        queue_keys_[key.vk] = key.state;
}

HCURSOR Core::SetCursorShape(HCURSOR cursor)
{
    HCURSOR old = cursor_;
    cursor_ = cursor;
    if (old != cursor)
        backend_->SetCursorShape(cursor);
    return old;
}

void Core::SetCursorPosition(int x, int y)
{
    // The display moves the pointer and reports the move as input, which
    // becomes a WM_MOUSEMOVE as on Windows.
    backend_->WarpPointer(x, y);
}

void Core::TrackLeave(HWND hwnd, bool on)
{
    if (Window* w = Find(hwnd))
        w->track_leave = on;
    if (on && hover_ != hwnd)
        MouseLeaveCheck(hover_);
}

void Core::MouseLeaveCheck(HWND now_under)
{
    // WM_MOUSELEAVE for a tracking window the pointer is no longer over.
    if (hover_ == now_under)
        return;
    HWND left = hover_;
    hover_ = now_under;
    if (Window* w = Find(left); w && w->track_leave) {
        // One request yields one WM_MOUSELEAVE; the window has to ask for tracking again to get
        // another.
        w->track_leave = false;
        Post(left, WM_MOUSELEAVE, 0, 0);
    }
}

UINT_PTR Core::AddTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd && !Check(hwnd))
        return 0;
    // The caller's id is ignored here, so each such call makes a new timer; the first gets 0x8001.
    if (!hwnd) {
        // Timers without a window get an id of their own.
        id = 0x8000 + next_timer_id_++;
    }
    elapse = std::max<UINT>(elapse, 10);
    ++changes_;
    // The same window and id restart the existing timer with the new interval and procedure rather
    // than adding a second one.
    for (Timer& t : timers_) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = Now() + elapse;
            return id ? id : 1;
        }
    }
    timers_.push_back(Timer{hwnd, id, elapse, proc, Now() + elapse});
    // 0 means failure to the caller, so a timer with id 0 reports 1 while the table keeps it under
    // 0.
    return id ? id : 1;
}

bool Core::RemoveTimer(HWND hwnd, UINT_PTR id)
{
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end())
        return false;
    ++changes_;
    timers_.erase(it);
    return true;
}

namespace {

// Mouse buttons sit in the same table as keys, under their VK_ codes. Only the down bit counts,
// not the toggle bit.
WPARAM MouseKeys(const BYTE* keys)
{
    WPARAM k = 0;
    if (keys[VK_LBUTTON] & 0x80)
        k |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        k |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80)
        k |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        k |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        k |= MK_CONTROL;
    return k;
}

} // namespace

// Works from the stored point, message and button state, never from an earlier result, so the same
// input can be aimed again after the capture or the windows have changed.
bool Core::AimMouse(Queued& input)
{
    const POINT screen = input.msg.pt;
    HWND target;
    int hit = HTCLIENT;
    // With a capture there is no hit test and `hit` stays HTCLIENT, so the holder gets client
    // messages even for points outside it.
    if (capture_ && Find(capture_)) {
        target = capture_;
    } else {
        target = HitTest(screen, &hit);
    }
    if (!target || target == desktop_ || target == taskbar_)
        return false;
    MSG& m = input.msg;
    m.hwnd = target;
    if (hit != HTCLIENT) {
        // The non-client messages run parallel to the client ones: WM_LBUTTONDOWN 0x201 - 0x200 +
        // 0xA0 gives 0xA1, WM_NCLBUTTONDOWN. They carry the hit code and screen coordinates.
        m.message = input.mouse - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        m.wParam = static_cast<WPARAM>(hit);
        m.lParam = MAKELPARAM(screen.x, screen.y);
    } else {
        POINT origin = ScreenOriginOfClient(Find(target));
        m.message = input.mouse;
        m.wParam = input.mouse_keys;
        // Under capture the differences can be negative; each is kept as 16 bits, so -5 travels as
        // 0xFFFB.
        m.lParam = MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
    }
    return true;
}

void Core::DeliverMouse(UINT msg, POINT screen, KeyChange key)
{
    Queued input;
    input.msg.time = Now();
    input.msg.pt = screen;
    input.key = key;
    input.mouse = msg;
    // OnButton has already updated `keys_`, so a press includes its own button and a release does
    // not.
    input.mouse_keys = MouseKeys(keys_);
    if (!AimMouse(input)) {
        ApplyKey(key);  // no message carries it: the queue's state follows now
        return;
    }
    PostInput(input);
}

void Core::OnMouseMove(int x, int y)
{
    cursor_pos_ = POINT{x, y};
    // While a scroll bar's button is held, moves go to the scroll hooks in window coordinates; no
    // mouse message is queued and the hover window stays the same.
    if (scroll_track_) {
        if (Window* w = Find(scroll_track_); w && scroll_hooks_) {
            POINT wo = ScreenOriginOfWindow(w);
            scroll_hooks_->Mouse(scroll_track_, scroll_track_bar_, WM_MOUSEMOVE, POINT{x - wo.x, y - wo.y});
        }
        return;
    }
    HWND under = capture_ ? capture_ : HitTest(cursor_pos_, nullptr);
    MouseLeaveCheck(under);
    DeliverMouse(WM_MOUSEMOVE, cursor_pos_);
}

void Core::OnButton(int button, bool down)
{
    static const int vks[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static const UINT downs[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    if (button < 0 || button > 2)
        return;
    int vk = vks[button];
    // A press sets the down bit and flips the toggle bit, a release clears only the down bit:
    // 0x00, 0x81, 0x01, 0x80, 0x00 over two clicks.
    KeyChange key = SetKey(vk, static_cast<BYTE>(down ? (keys_[vk] | 0x80) ^ 0x01 : keys_[vk] & ~0x80));

    if (scroll_track_) {
        // No message will carry this change, so the queue's key state takes it at once.
        ApplyKey(key);
        if (button == 0 && !down) {
            HWND track = scroll_track_;
            // Tracking ends before the hook runs, so input arising from the hook is handled
            // normally.
            scroll_track_ = nullptr;
            if (Window* w = Find(track); w && scroll_hooks_) {
                POINT wo = ScreenOriginOfWindow(w);
                scroll_hooks_->Mouse(track, scroll_track_bar_, WM_LBUTTONUP,
                                      POINT{cursor_pos_.x - wo.x, cursor_pos_.y - wo.y});
            }
        }
        return;
    }

    HWND target = capture_ ? capture_ : HitTest(cursor_pos_, nullptr);
    if (down && !capture_ && target && target != desktop_ && target != taskbar_) {
        HWND top = TopLevelOf(target);
        if (top != active_)
            Activate(top, WA_CLICKACTIVE);
        // Activation raises the window and runs handlers that may take the capture or move or
        // destroy windows, so the target is determined anew.
        target = capture_ ? capture_ : HitTest(cursor_pos_, nullptr);
    }
    // Each button's messages are consecutive: down, up, double click, such as 0x201, 0x202, 0x203
    // for the left one.
    UINT msg = downs[button] + (down ? 0 : 1);
    if (down) {
        // A second press of the same button on the same window soon enough
        // and near enough is a double click, for classes that want them.
        DWORD now = Now();
        Window* w = Find(target);
        bool near = std::abs(cursor_pos_.x - last_click_.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(cursor_pos_.y - last_click_.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // The unsigned difference stays right when the millisecond clock wraps past its 32-bit
        // limit.
        bool is_double = w && last_click_.hwnd == target && last_click_.button == button &&
                         now - last_click_.time <= GetDoubleClickTime() && near;
        if (is_double && (w->cls->style & CS_DBLCLKS)) {
            msg = downs[button] + 2;
            // Forgetting the click makes a third quick press a plain one, which can start a new
            // pair.
            last_click_ = LastClick{};
        } else if (is_double) {
            last_click_ = LastClick{};
        } else {
            last_click_ = LastClick{target, button, now, cursor_pos_};
        }
    }
    DeliverMouse(msg, cursor_pos_, key);
}

// The wheel goes to the focus window, not the one under the pointer; the active window gets it
// only when there is no focus. The position stays in screen coordinates.
void Core::OnWheel(int delta)
{
    HWND target = focus_ ? focus_ : active_;
    if (!target || !Find(target))
        return;
    MSG m{};
    m.hwnd = target;
    m.message = WM_MOUSEWHEEL;
    m.wParam = MAKEWPARAM(MouseKeys(keys_), static_cast<SHORT>(delta));
    m.lParam = MAKELPARAM(cursor_pos_.x, cursor_pos_.y);
    m.time = Now();
    m.pt = cursor_pos_;
    PostInput(m);
}

void Core::OnKey(UINT vk, bool down, UINT scan, bool extended, char ch)
{
    vk &= 0xFF;
    bool was_down = (keys_[vk] & 0x80) != 0;
    BYTE state = keys_[vk];
    // Auto-repeat arrives as further presses of a held key and must not flip the toggle bit again.
    if (down && !was_down)
        state = static_cast<BYTE>((state | 0x80) ^ 0x01);
    else if (!down)
        state = static_cast<BYTE>(state & ~0x80);
    KeyChange key = SetKey(static_cast<int>(vk), state);
    bool alt = (keys_[VK_MENU] & 0x80) != 0;
    // SetKey has already cleared Alt, yet its own release still counts as made with Alt held.
    if (vk == VK_MENU && !down)
        alt = true;
    HWND target = focus_ && Find(focus_) ? focus_ : active_;
    if (!target || !Find(target)) {
        ApplyKey(key);
        return;
    }
    // Without a focus window, keys go to the active window as system keys.
    bool sys = alt || vk == VK_F10 || !focus_;
    // Repeat count 1 in the low word, the scan code from bit 16. Scan code 0x1E gives 0x001E0001
    // on a first press and 0xC01E0001 on release.
    LPARAM lp = 1 | static_cast<LPARAM>((scan & 0xFF) << 16);
    if (extended)
        lp |= 1 << 24;
    if (alt)
        lp |= 1 << 29;
    if (was_down)
        lp |= 1 << 30;
    // A release always sets bits 30 and 31. Going through DWORD keeps a wider LPARAM's upper half
    // clear.
    if (!down)
        lp = static_cast<LPARAM>(static_cast<DWORD>(lp) | 0xC0000000u);
    MSG m{};
    m.hwnd = target;
    m.message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    m.wParam = vk;
    m.lParam = lp;
    m.time = Now();
    m.pt = cursor_pos_;
    PostInput(m, key, down ? ch : 0);
}

void Core::OnChar(char ch)
{
    HWND target = focus_ && Find(focus_) ? focus_ : nullptr;
    if (!target)
        return;
    MSG m{};
    m.hwnd = target;
    m.message = WM_CHAR;
    // The cast stops characters above 127 from being sign-extended: 0xE9 stays 0xE9.
    m.wParam = static_cast<unsigned char>(ch);
    m.lParam = 1;
    m.time = Now();
    m.pt = cursor_pos_;
    PostInput(m);
}

// All the compared fields must match the key-down last taken, so an older or made-up message
// yields no character.
std::optional<char> Core::CharOfKeyDown(const MSG& msg) const
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return std::nullopt;
    const MSG& t = taken_key_;
    if (!taken_char_ || t.hwnd != msg.hwnd || t.message != msg.message || t.wParam != msg.wParam ||
        t.lParam != msg.lParam || t.time != msg.time)
        return std::nullopt;
    return taken_char_;
}

void Core::OnExpose(HWND top, const RECT& rect)
{
    // The surface still holds the pixels, so the area is only marked dirty; no part of the window
    // is invalidated.
    if (Window* w = Find(top); w && w->surface)
        w->surface->MarkDirty(rect);
}

void Core::OnIconified(HWND top, bool iconic)
{
    Window* w = Find(top);
    if (!w)
        return;
    if (iconic && w->show != ShowState::Minimized) {
        // A maximized window's rectangle is not its normal one, so `restore_rect` is then left
        // alone.
        if (w->show == ShowState::Normal)
            w->restore_rect = w->rect;
        w->before_minimize = w->show;
        w->show = ShowState::Minimized;
        w->style |= WS_MINIMIZE;
        Send(top, WM_SIZE, SIZE_MINIMIZED, 0);
    } else if (!iconic && w->show == ShowState::Minimized) {
        w->show = w->before_minimize;
        w->style &= ~WS_MINIMIZE;
        Send(top, WM_SIZE, w->show == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
             MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
        // The WM_SIZE handler may have destroyed the window.
        if ((w = Find(top)))
            Invalidate(top, nullptr, true, RDW_ALLCHILDREN | RDW_FRAME);
    }
}

void Core::OnCloseRequest(HWND top)
{
    // Posted, so the window's procedure decides on the close when the message loop reaches it.
    Post(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Core::OnMovedByDisplay(HWND top, int x, int y)
{
    Window* w = Find(top);
    // A report of the position already recorded sends no WM_MOVE.
    if (!w || (w->rect.left == x && w->rect.top == y))
        return;
    OffsetRect(&w->rect, x - w->rect.left, y - w->rect.top);
    // WM_MOVE carries the client area's origin: a window at x 100 with `client.left` 4 reports
    // 104.
    Send(top, WM_MOVE, 0, MAKELPARAM(x + w->client.left, y + w->client.top));
}

} // namespace platform::user
