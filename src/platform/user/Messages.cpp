// The message queue: sent and posted messages, the order in which a loop
// gets them (posted and input messages, then WM_QUIT, then WM_PAINT, then
// WM_TIMER), mouse-move coalescing, waiting and the default window procedure.
#include "Core.h"

#include <platform/report.h>
#include <win/gdi.h>

#include <algorithm>
#include <cstring>

namespace platform::user {

namespace {

// Client and non-client mouse messages lie in two separate number ranges, so both are tested. Peek
// uses the answer to decide whether taking a message also has to choose a cursor.
bool IsMouseMessage(UINT m)
{
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONUP);
}

} // namespace

// Calls the window procedure directly and returns its result; nothing goes through the queue, so
// the call nests inside whatever the caller is doing. The procedure may destroy the window, so
// callers that still need their Window pointer after a Send look the handle up again with Find.
LRESULT Core::Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Check(hwnd);
    if (!w)
        return 0;
    WNDPROC proc = w->proc;
    // A window without a procedure of its own gets the default handling.
    if (!proc)
        return DefProc(hwnd, msg, wp, lp);
    return proc(hwnd, msg, wp, lp);
}

// A null hwnd is accepted and queues a message that belongs to no window; a handle that is not
// null must pass Check. The time and the cursor position are those of posting, not those of
// taking.
bool Core::Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (hwnd && !Check(hwnd))
        return false;
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = Now();
    m.pt = cursor_pos_;
    // A posted message carries an empty key change and no character, unlike input from PostInput.
    queue_.push_back(Queued{m, {}, 0});
    // Peek compares this counter before and after the idle hook, so a hook that posts makes the
    // loop look at the queue again.
    ++changes_;
    return true;
}

void Core::PostInput(const MSG& msg, KeyChange key, char ch)
{
    PostInput(Queued{msg, key, ch});
}

void Core::PostInput(const Queued& input)
{
    ++changes_;
    // A mouse move replaces a mouse move still waiting at the end of the
    // queue for the same window and buttons, so a slow loop sees only the
    // latest position.
    const MSG& msg = input.msg;
    if (msg.message == WM_MOUSEMOVE && !queue_.empty()) {
        Queued& last = queue_.back();
        // Just the last entry is compared, so moves never merge across another message: move,
        // button down, move stays three entries, while three moves in a row for one window with
        // the same buttons become one.
        if (last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == msg.hwnd && last.msg.wParam == msg.wParam) {
            last = input;
            return;
        }
    }
    queue_.push_back(input);
}

// Key changes are applied in queue order before the entries are erased, since the erase destroys
// them.
void Core::DropQueued(HWND hwnd)
{
    // The key changes of dropped input still happened: the queue's key
    // state takes them, so no key stays down for GetKeyState.
    for (const Queued& q : queue_)
        if (q.msg.hwnd == hwnd)
            ApplyKey(q.key);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.msg.hwnd == hwnd; }),
                  queue_.end());
}

// Quitting is a flag and not a queue entry, which is how messages already queued still come out
// before WM_QUIT. A second call before the flag is taken replaces the exit code.
void Core::PostQuit(int code)
{
    ++changes_;
    quit_ = true;
    quit_code_ = code;
}

// The window part and the range part must both match. A null hwnd accepts every message, the
// handle value -1 accepts just messages without a window, and any other handle accepts messages
// for that window and its descendants.
bool Core::MatchFilter(const MSG& m, HWND hwnd, UINT min, UINT max) const
{
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1)) {
        bool match = false;
        // Climbs from the message's window towards its top-level window. When Find no longer knows
        // a handle the climb ends, so a message for a destroyed window can match by its own handle
        // but not through a parent.
        for (HWND cur = m.hwnd; cur;) {
            if (cur == hwnd) {
                match = true;
                break;
            }
            Window* w = const_cast<Core*>(this)->Find(cur);
            cur = w ? w->parent : nullptr;
        }
        if (!match)
            return false;
    }
    if (hwnd == reinterpret_cast<HWND>(-1) && m.hwnd)
        return false;
    // A range of 0 to 0 means no range at all; otherwise both ends are included.
    if (min == 0 && max == 0)
        return true;
    return m.message >= min && m.message <= max;
}

// Gives the earliest due time, or nothing when there are no timers. Peek turns it into the longest
// time it may wait.
std::optional<DWORD> Core::NextTimerDue() const
{
    std::optional<DWORD> best;
    // The signed difference keeps the order right when the millisecond count wraps. With best at
    // 0xFFFFFFF0 and t.due at 0x10 the difference is +32, so the timer due after the wrap counts
    // as later, though its number is smaller. This holds while the two times are less than 2^31 ms
    // apart.
    for (const Timer& t : timers_)
        if (!best || static_cast<LONG>(t.due - *best) < 0)
            best = t.due;
    return best;
}

// Builds a WM_TIMER message for the timer that is longest overdue, or returns nothing when none
// that matches is due. Timer messages are made on demand and never wait in the queue. The caller
// checks the message range, so just the window filter is applied here.
std::optional<MSG> Core::TakeTimer(HWND hwnd, bool remove)
{
    DWORD now = Now();
    Timer* best = nullptr;
    for (Timer& t : timers_) {
        if (static_cast<LONG>(now - t.due) < 0)
            continue;
        MSG probe{};
        probe.hwnd = t.hwnd;
        probe.message = WM_TIMER;
        if (!MatchFilter(probe, hwnd, 0, 0))
            continue;
        // The strict comparison leaves the earlier list entry in front when two timers are due at
        // the same moment.
        if (!best || static_cast<LONG>(t.due - best->due) < 0)
            best = &t;
    }
    if (!best)
        return std::nullopt;
    MSG m{};
    m.hwnd = best->hwnd;
    m.message = WM_TIMER;
    m.wParam = best->id;
    // Dispatch finds the callback here: a nonzero lParam makes it call the function instead of the
    // window procedure.
    m.lParam = reinterpret_cast<LPARAM>(best->proc);
    m.time = now;
    m.pt = cursor_pos_;
    // The next due time counts from now and not from the old due time, so missed periods are not
    // made up. A 10 ms timer due at 100 and taken at 135 is next due at 145 and fires once, not
    // four times. Without removal it stays due and is found again.
    if (remove)
        best->due = now + best->elapse;
    return m;
}

namespace {
// Bounds how often Peek calls the idle hook before it waits as if there were no hook. The count
// goes back to zero when Peek hands out a queued message; the quit, paint and timer branches leave
// it as it is.
constexpr int kMaxIdleCalls = 100000;
}

// Each turn of the loop tries the sources in a fixed order and returns at the first match. With
// wait false it returns false once all are empty; with wait true it sleeps and starts again. The
// out message is written just before a return of true.
bool Core::Peek(MSG* out, HWND hwnd, UINT min, UINT max, UINT remove, bool wait)
{
    bool do_remove = (remove & PM_REMOVE) != 0;
    for (;;) {
        // The backend's events go into the queue first, so input that has already arrived is seen
        // ahead of quit, paint and timers.
        backend_->Poll();
        bool gone = false;
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            // Mouse entries are aimed when they are looked at, before the filter, because the
            // filter must see the window the message will really go to.
            if (it->mouse && !AimMouse(*it)) {
                // Its window went, and nothing else lies under the point.
                ApplyKey(it->key);
                // The erase makes the iterator invalid, so the scan cannot go on from here; the
                // flag restarts the whole loop.
                queue_.erase(it);
                gone = true;
                break;
            }
            if (!MatchFilter(it->msg, hwnd, min, max))
                continue;
            // A copy is needed because the entry is erased below, and because the WM_SETCURSOR
            // sent later may change the queue.
            Queued q = *it;
            MSG& m = q.msg;
            if (do_remove) {
                queue_.erase(it);
                ApplyKey(q.key);
                // MSG has no field for the character that came with the key, so the key-down and
                // its character are remembered side by side when the message is removed.
                if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
                    taken_key_ = m;
                    taken_char_ = q.ch;
                }
            }
            // While a window holds the mouse capture no cursor is chosen. A mere look at the queue
            // without PM_REMOVE sends nothing either.
            if (do_remove && IsMouseMessage(m.message) && !capture_ && m.hwnd && Find(m.hwnd)) {
                // The window under the mouse chooses the cursor when the
                // message is taken, as on Windows.
                int hit = HTCLIENT;
                if (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCRBUTTONUP)
                    hit = static_cast<int>(m.wParam);
                // WM_SETCURSOR wants the client form of the mouse message. WM_NCLBUTTONDOWN (0xA1)
                // minus WM_NCMOUSEMOVE (0xA0) plus WM_MOUSEMOVE (0x200) gives 0x201, which is
                // WM_LBUTTONDOWN.
                UINT mouse_msg = m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCRBUTTONUP
                                     ? m.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE
                                     : m.message;
                Send(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd), MAKELPARAM(hit, mouse_msg));
                if (!Find(m.hwnd)) {
                    // The window went while choosing its cursor; the queue
                    // may have changed too, so look again from its start.
                    gone = true;
                    break;
                }
            }
            *out = m;
            idle_calls_ = 0;
            return true;
        }
        if (gone)
            continue;
        // Reached when no queued message matched. A filter for a particular window, or a range
        // without WM_QUIT, leaves the flag set for a later call.
        if (quit_ && (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) &&
            ((min == 0 && max == 0) || (WM_QUIT >= min && WM_QUIT <= max))) {
            if (do_remove)
                quit_ = false;
            MSG m{};
            m.message = WM_QUIT;
            m.wParam = static_cast<WPARAM>(quit_code_);
            m.time = Now();
            m.pt = cursor_pos_;
            *out = m;
            return true;
        }
        // WM_PAINT is made up from the windows' state, and returning it clears nothing, with or
        // without PM_REMOVE. The window is found again until its update region is emptied, for
        // example by BeginPaint or Validate.
        if ((min == 0 && max == 0) || (WM_PAINT >= min && WM_PAINT <= max)) {
            HWND target = NextToPaint();
            MSG probe{};
            probe.hwnd = target;
            if (target && MatchFilter(probe, hwnd, 0, 0)) {
                MSG m{};
                m.hwnd = target;
                m.message = WM_PAINT;
                m.time = Now();
                m.pt = cursor_pos_;
                *out = m;
                return true;
            }
        }
        if ((min == 0 && max == 0) || (WM_TIMER >= min && WM_TIMER <= max)) {
            if (auto m = TakeTimer(hwnd, do_remove)) {
                *out = *m;
                return true;
            }
        }
        // Drawing reaches the display here, once nothing else is left to hand out, so the output
        // of several messages is shown in one go before the loop sleeps or returns.
        Present();
        if (!wait)
            return false;
        std::optional<DWORD> due = NextTimerDue();
        if (idle_hook_ && ++idle_calls_ < kMaxIdleCalls) {
            // The hook may change anything (post, inject input, destroy a
            // window, end a modal loop): look again when it did. When it
            // did nothing, a timer lets the loop wait for it; without one
            // the hook is asked again (a test may count idle calls), and
            // after many calls the loop waits as it would without a hook.
            unsigned long before = changes_;
            idle_hook_();
            if (changes_ != before || !due)
                continue;
        }
        // A timeout of -1 waits without limit, which is right when no timer is set.
        int timeout = -1;
        if (due) {
            // A timer that fell due in the meantime gives a negative rest and must not turn into
            // an endless wait: due 1000 at time 1030 gives -30, so the timeout is 0.
            LONG left = static_cast<LONG>(*due - Now());
            timeout = left < 0 ? 0 : static_cast<int>(left);
        }
        // False from the backend means that no input can come, so the loop would hang for good.
        // The WM_QUIT made here has exit code 0 and leaves quit_ alone.
        if (!backend_->Wait(timeout)) {
            platform::Report("user",
                             "a message loop waits for input that can never arrive (%s display, no timer); "
                             "ending it with WM_QUIT",
                             backend_->Name());
            MSG m{};
            m.message = WM_QUIT;
            m.time = Now();
            *out = m;
            return true;
        }
    }
}

// Timer callbacks, scroll bar timers and paint messages get special treatment; everything else
// goes to Send unchanged.
LRESULT Core::Dispatch(const MSG* msg)
{
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // The window may have gone between taking the message and dispatching it; its callback is
        // then not run. A timer without a window has nothing to check.
        if (msg->hwnd && !Find(msg->hwnd))
            return 0;
        proc(msg->hwnd, WM_TIMER, msg->wParam, Now());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    Window* w = Check(msg->hwnd);
    if (!w)
        return 0;
    // On a window with a scroll bar style, timer ids from kScrollBarTimerBase upwards belong to
    // the scroll bars. They end here even when no hooks are set, so the window procedure never
    // sees them.
    if (msg->message == WM_TIMER && msg->wParam >= kScrollBarTimerBase && (w->style & (WS_VSCROLL | WS_HSCROLL))) {
        if (scroll_hooks_)
            scroll_hooks_->Timer(msg->hwnd, msg->wParam);
        return 0;
    }
    // The frame is painted first. That sends WM_NCPAINT to the window procedure, which may destroy
    // the window, hence the new lookup.
    if (msg->message == WM_PAINT) {
        if (w->nc_dirty)
            PaintNonClient(msg->hwnd);
        if (!(w = Find(msg->hwnd)))
            return 0;
        // A window found by NextToPaint for its frame alone is finished at this point and gets no
        // WM_PAINT.
        if (w->update.IsEmpty())
            return 0;
    }
    return Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Handles what a window procedure passes on. Several cases send further messages, and each of
// those can destroy the window, so w must not be used after a Send without a new Find.
LRESULT Core::DefProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    // A nonzero answer lets the creation of the window go on.
    case WM_NCCREATE:
        return TRUE;
    case WM_NCCALCSIZE:
    case WM_CREATE:
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
        SetText(w, reinterpret_cast<const char*>(lp));
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lp);
        if (!buffer || wp == 0)
            return 0;
        // The size in wp includes the terminating zero. The text "Hello" with wp 4 copies 3
        // characters, writes the zero at index 3 and returns 3. The test for wp 0 above keeps wp -
        // 1 from wrapping to a huge size.
        size_t n = std::min<size_t>(w->text.size(), wp - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    // Even with nothing to draw the update region has to be emptied, which BeginPaint does;
    // otherwise Peek would return WM_PAINT for this window without end.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        // The answer 0 tells BeginPaint that nothing was erased, and it then sets fErase for the
        // program.
        if (!brush)
            return 0;
        auto value = reinterpret_cast<std::uintptr_t>(brush);
        // A class background may be a system colour index plus one instead of a brush handle:
        // COLOR_WINDOW is 5, so the value 6 stands for it and becomes the brush of colour 5. The
        // added one keeps index 0 apart from a null brush.
        if (value <= COLOR_INFOBK + 1)
            brush = GetSysColorBrush(static_cast<int>(value) - 1);
        RECT box;
        HDC dc = reinterpret_cast<HDC>(wp);
        if (GetClipBox(dc, &box) == NULLREGION)
            return 1;
        FillRect(dc, &box, brush);
        return 1;
    }
    case WM_SETCURSOR: {
        // The parent is asked first, and a nonzero answer from it settles the cursor. Parents that
        // use this default ask their own parent in turn, so the topmost window has the first say.
        if (w->parent && Send(w->parent, WM_SETCURSOR, wp, lp))
            return TRUE;
        if (LOWORD(lp) == HTCLIENT) {
            if (w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        }
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    // WM_MOVE and WM_SIZE come from here, so a window procedure that handles this message itself
    // without passing it on gets neither of them.
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (!(pos->flags & SWP_NOMOVE)) {
            // WM_MOVE reports the corner of the client area, not of the window: a window at (100,
            // 50) whose client area starts at (3, 3) reports (103, 53).
            POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
            Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        }
        // The handler of WM_MOVE may have destroyed the window.
        if (!(w = Find(hwnd)))
            return 0;
        if (!(pos->flags & SWP_NOSIZE)) {
            WPARAM kind = w->show == ShowState::Maximized   ? SIZE_MAXIMIZED
                          : w->show == ShowState::Minimized ? SIZE_MINIMIZED
                                                            : SIZE_RESTORED;
            Send(hwnd, WM_SIZE, kind, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
        }
        return 0;
    }
    case WM_ACTIVATE:
        // A minimised window becomes active without taking the keyboard focus.
        if (LOWORD(wp) != WA_INACTIVE && w->show != ShowState::Minimized)
            SetFocusTo(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_NCPAINT: {
        // A 1-pixel black border, a 2-pixel client edge and the scroll bars.
        HDC dc = MakeDC(hwnd, true, nullptr);
        if (!dc)
            return 0;
        // The device context covers the whole window, so its point (0, 0) is the window's corner
        // and the frame is drawn in window coordinates.
        RECT box{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
        if (w->style & WS_BORDER) {
            FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InflateRect(&box, -1, -1);
        }
        // The box has already shrunk by the border if there is one. The client edge then takes two
        // rings of one pixel, a shadow ring and inside it a ring in the face colour.
        if (w->ex_style & WS_EX_CLIENTEDGE) {
            FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(&box, -1, -1);
            FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        }
        for (ScrollBarKind bar : {ScrollBarKind::Vertical, ScrollBarKind::Horizontal}) {
            RECT r;
            if (!ScrollBarRect(w, bar, &r))
                continue;
            if (scroll_hooks_)
                scroll_hooks_->Paint(hwnd, bar, dc, r);
            else
                FillRect(dc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
        }
        // With both bars shown, the square where they meet belongs to neither and would keep old
        // pixels if it were not filled.
        if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
            RECT corner{w->client.right, w->client.bottom, w->client.right + GetSystemMetrics(SM_CXVSCROLL),
                        w->client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
            FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
        }
        ReleaseDCOf(dc);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // The wheel climbs from parent to parent until a window procedure handles it or the
        // top-level window is reached.
        if (w->parent)
            return Send(w->parent, msg, wp, lp);
        return 0;
    case WM_NCHITTEST:
        return PartAt(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
    case WM_NCMOUSEMOVE: {
        if ((wp == HTVSCROLL || wp == HTHSCROLL) && scroll_hooks_) {
            ScrollBarKind bar = wp == HTVSCROLL ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal;
            POINT wo = ScreenOriginOfWindow(w);
            // These messages carry screen coordinates, while the scroll hook gets a point relative
            // to the window's own corner. The GET_ macros keep the sign, which matters for points
            // left of or above the screen's corner.
            POINT pt{GET_X_LPARAM(lp) - wo.x, GET_Y_LPARAM(lp) - wo.y};
            UINT plain = msg - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
            // Records the window and the bar on which a press began, before the hook runs. A
            // double click counts as a press too.
            if (msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK) {
                scroll_track_ = hwnd;
                scroll_track_bar_ = bar;
            }
            scroll_hooks_->Mouse(hwnd, bar, plain, pt);
        }
        return 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system and are masked off:
        // 0xF063 becomes 0xF060, which is SC_CLOSE.
        switch (wp & 0xFFF0) {
        case SC_CLOSE:
            // Sending WM_CLOSE instead of destroying the window lets the program ask the user or
            // refuse.
            Send(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            Show(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            Show(hwnd, SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            Show(hwnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 of lp tells that Alt was down. The close command is posted, so this key message
        // is finished before the window can go.
        if (wp == VK_F4 && (lp & (1 << 29))) {
            HWND top = TopLevelOf(hwnd);
            Post(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: {
        HDC dc = reinterpret_cast<HDC>(wp);
        // The text background set in the context and the returned brush use the same colour, so
        // the text's cells do not stand out from the control's background.
        int back = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_BTNFACE;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(back));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
    }
    default:
        return 0;
    }
}

} // namespace platform::user
