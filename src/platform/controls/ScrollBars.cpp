/*
 * Keeps one state record per window and bar in a single map, which the public scroll functions and
 * the window core's hooks share. SetScrollInfo and its relatives change range, page and position;
 * the hooks lay the bar out afresh from that state when they paint, track a press or repeat a
 * request. A press starts in Mouse, is repeated by Timer for arrows and track, and ends when the
 * button comes up. Requests go out through SendMessage, so the window has answered, perhaps by
 * calling back into the functions here, before the hook goes on.
 */
#include "ScrollBars.h"

#include "Drawing.h"
#include "ScrollBarGeometry.h"

#include <platform/report.h>
#include <platform/saturating.h>
#include <platform/user_nonclient.h>
#include <win/gdi.h>
#include <win/scrollbar.h>
#include <win/user.h>

#include <map>
#include <utility>

namespace platform::controls {

namespace {

// Auto-repeat: the first repeat after a pause, then steadily.
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatIntervalMs = 50;

struct Press {
    ScrollPart part = ScrollPart::None;
    bool over = false;      // the pointer is on the pressed part
    int grab = 0;           // thumb: pointer offset from the thumb's start
    // Pointer position of the latest mouse message. A timer tick brings no position, so Timer
    // hit-tests with this one.
    POINT last{};
};

struct BarState {
    ScrollState state;
    Press press;
};

using Key = std::pair<HWND, int>;

// Built on first use. operator[] on it adds a record with range 0 to 100, no page and position 0,
// so reading a bar that was never set gives these values. std::map keeps references to a record
// valid while others are added, which Mouse needs as it holds one while the window handles a
// request.
std::map<Key, BarState>& Bars()
{
    static std::map<Key, BarState> bars;
    return bars;
}

ScrollBarKind KindOf(int bar) { return bar == SB_HORZ ? ScrollBarKind::Horizontal : ScrollBarKind::Vertical; }
int BarOf(ScrollBarKind kind) { return kind == ScrollBarKind::Horizontal ? SB_HORZ : SB_VERT; }
UINT_PTR TimerOf(ScrollBarKind kind) { return kScrollBarTimerBase + static_cast<UINT_PTR>(kind); }

// Looks a record up without adding one, unlike operator[]; a late timer tick for a destroyed
// window thus leaves no new record behind.
BarState* Find(HWND hwnd, int bar)
{
    auto it = Bars().find({hwnd, bar});
    return it == Bars().end() ? nullptr : &it->second;
}

// Keeps records for dead windows and for SB_CTL or SB_BOTH out of the map. Only the unsupported
// bar number is reported; a dead window is refused silently.
bool CheckBar(HWND hwnd, int bar)
{
    if (bar == SB_HORZ || bar == SB_VERT)
        return IsWindow(hwnd) != FALSE;
    platform::Report("controls", "scroll bars: bar %d is not supported (only SB_HORZ and SB_VERT)", bar);
    return false;
}

ScrollLayout LayoutFor(HWND hwnd, ScrollBarKind kind, const ScrollState& state, bool* ok = nullptr)
{
    RECT rect{};
    bool have = GetScrollBarRect(hwnd, kind, &rect);
    if (ok)
        *ok = have;
    return LayoutScrollBar(rect, kind == ScrollBarKind::Vertical, state);
}

// The position travels in 16 bits: 70000 arrives as 4464. A window with a longer range has to read
// the full value with SIF_TRACKPOS during the call, which works because SendMessage returns only
// after the window has handled the request.
void SendRequest(HWND hwnd, ScrollBarKind kind, int code, int pos = 0)
{
    UINT msg = kind == ScrollBarKind::Vertical ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(hwnd, msg, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

int LineCode(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return -1;
    }
}

// Each disable bit covers an arrow together with the track on its side, and the thumb stops only
// when both bits are set. With ESB_DISABLE_LTUP alone, LineUp and PageUp are refused while
// LineDown, PageDown and the thumb still work.
bool PartDisabled(const ScrollState& s, ScrollPart part)
{
    if (!s.CanScroll())
        return true;
    if (part == ScrollPart::LineUp || part == ScrollPart::PageUp)
        return (s.disabled_arrows & ESB_DISABLE_LTUP) != 0;
    if (part == ScrollPart::LineDown || part == ScrollPart::PageDown)
        return (s.disabled_arrows & ESB_DISABLE_RTDN) != 0;
    return s.disabled_arrows == ESB_DISABLE_BOTH;
}

class Hooks final : public ScrollBarHooks {
public:
    void Paint(HWND hwnd, ScrollBarKind kind, HDC dc, const RECT& rect) override
    {
        BarState& bar = Bars()[{hwnd, BarOf(kind)}];
        ScrollLayout l = LayoutScrollBar(rect, kind == ScrollBarKind::Vertical, bar.state);
        bool enabled = bar.state.CanScroll() && bar.state.disabled_arrows != ESB_DISABLE_BOTH;
        FillRect(dc, &rect, GetSysColorBrush(COLOR_SCROLLBAR));
        // A held page area shows darker, as feedback that it repeats.
        if (bar.press.over && (bar.press.part == ScrollPart::PageUp || bar.press.part == ScrollPart::PageDown)) {
            RECT part = rect;
            // With the track at 16, 100 long, and a thumb 20 long at offset 30, a held PageUp
            // darkens 16 to 46 and a held PageDown 66 to 116.
            int a = l.track_start, b = l.track_start + l.thumb_start;
            if (bar.press.part == ScrollPart::PageDown) {
                a = l.track_start + l.thumb_start + l.thumb_length;
                b = l.track_start + l.track_length;
            }
            if (l.vertical) {
                part.top = a;
                part.bottom = b;
            } else {
                part.left = a;
                part.right = b;
            }
            FillRect(dc, &part, GetSysColorBrush(COLOR_3DDKSHADOW));
        }
        auto arrow = [&](const RECT& r, ScrollPart part, ArrowDirection dir) {
            bool pressed = bar.press.part == part && bar.press.over;
            DrawButtonFace(dc, r, pressed);
            bool on = enabled && !PartDisabled(bar.state, part);
            DrawArrow(dc, r, dir, GetSysColor(on ? COLOR_BTNTEXT : COLOR_GRAYTEXT), pressed ? 1 : 0);
        };
        arrow(l.arrow_up, ScrollPart::LineUp, l.vertical ? ArrowDirection::Up : ArrowDirection::Left);
        arrow(l.arrow_down, ScrollPart::LineDown, l.vertical ? ArrowDirection::Down : ArrowDirection::Right);
        if (enabled && l.thumb_length > 0)
            DrawButtonFace(dc, l.thumb, false);
    }

    void Mouse(HWND hwnd, ScrollBarKind kind, UINT message, POINT pt) override
    {
        BarState& bar = Bars()[{hwnd, BarOf(kind)}];
        ScrollState& s = bar.state;
        Press& press = bar.press;
        ScrollLayout l = LayoutFor(hwnd, kind, s);
        int along = l.vertical ? pt.y : pt.x;
        press.last = pt;
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            ScrollPart part = HitScrollBar(l, pt);
            // A press on a disabled part is not recorded, so the moves and the release that follow
            // find None and do nothing.
            if (part == ScrollPart::None || PartDisabled(s, part))
                return;
            press.part = part;
            press.over = true;
            if (part == ScrollPart::Thumb) {
                // Keeps the thumb from jumping to the pointer. With track_start 16 and thumb_start
                // 30, a press at 50 gives grab 4; moving to 60 then asks for offset 60 - 16 - 4 =
                // 40.
                press.grab = along - (l.track_start + l.thumb_start);
                s.tracking = true;
                s.track_pos = s.pos;
            } else {
                SendRequest(hwnd, kind, LineCode(part));
                SetTimer(hwnd, TimerOf(kind), kRepeatDelayMs, nullptr);
            }
            InvalidateScrollBar(hwnd, kind);
            return;
        }
        case WM_MOUSEMOVE: {
            if (press.part == ScrollPart::None)
                return;
            if (press.part == ScrollPart::Thumb) {
                int pos = PositionForThumb(l, s, platform::SaturatingSub(platform::SaturatingSub(along, l.track_start), press.grab));
                if (pos != s.track_pos) {
                    // Set before the request goes out, so the window reads the new value with
                    // SIF_TRACKPOS. s.pos stays as it is until the window sets it.
                    s.track_pos = pos;
                    InvalidateScrollBar(hwnd, kind);
                    SendRequest(hwnd, kind, SB_THUMBTRACK, pos);
                }
                return;
            }
            // Leaving the part suspends the repeats but keeps the press; coming back resumes them.
            bool over = HitScrollBar(l, pt) == press.part;
            if (over != press.over) {
                press.over = over;
                InvalidateScrollBar(hwnd, kind);
            }
            return;
        }
        case WM_LBUTTONUP: {
            ScrollPart part = press.part;
            if (part == ScrollPart::None)
                return;
            press = Press{};
            KillTimer(hwnd, TimerOf(kind));
            if (part == ScrollPart::Thumb) {
                // The window reads the final position with SIF_TRACKPOS while
                // it handles SB_THUMBPOSITION, so tracking ends after it.
                SendRequest(hwnd, kind, SB_THUMBPOSITION, s.track_pos);
                s.tracking = false;
            }
            InvalidateScrollBar(hwnd, kind);
            SendRequest(hwnd, kind, SB_ENDSCROLL);
            return;
        }
        default:
            return;
        }
    }

    void Timer(HWND hwnd, UINT_PTR id) override
    {
        ScrollBarKind kind = id == TimerOf(ScrollBarKind::Horizontal) ? ScrollBarKind::Horizontal
                                                                       : ScrollBarKind::Vertical;
        BarState* bar = Find(hwnd, BarOf(kind));
        if (!bar || bar->press.part == ScrollPart::None || bar->press.part == ScrollPart::Thumb) {
            KillTimer(hwnd, id);
            return;
        }
        // Setting the same id again replaces its interval, so the requests of a held arrow fall at
        // about 0, 400, 450 and 500 ms.
        SetTimer(hwnd, id, kRepeatIntervalMs, nullptr);
        // Repeat only while the pointer is on the pressed part; for the track
        // that also stops the paging once the thumb has reached the pointer.
        ScrollLayout l = LayoutFor(hwnd, kind, bar->state);
        bar->press.over = HitScrollBar(l, bar->press.last) == bar->press.part;
        if (bar->press.over && !PartDisabled(bar->state, bar->press.part))
            SendRequest(hwnd, kind, LineCode(bar->press.part));
        InvalidateScrollBar(hwnd, kind);
    }

    // Window handles can be reused; a new window under the same handle must not inherit the old
    // range or press. Erasing a bar that has no record does nothing.
    void Destroyed(HWND hwnd) override
    {
        Bars().erase({hwnd, SB_HORZ});
        Bars().erase({hwnd, SB_VERT});
    }
};

} // namespace

void InstallScrollBars()
{
    static Hooks hooks;
    SetScrollBarHooks(&hooks);
}

} // namespace platform::controls

using platform::controls::Bars;
using platform::controls::CheckBar;
using platform::controls::KindOf;

int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw)
{
    if (!lpsi || !CheckBar(hwnd, nBar))
        return 0;
    platform::controls::ScrollState& s = Bars()[{hwnd, nBar}].state;
    if (lpsi->fMask & SIF_RANGE) {
        s.min = lpsi->nMin;
        s.max = lpsi->nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        s.page = lpsi->nPage;
    if (lpsi->fMask & SIF_POS)
        s.pos = lpsi->nPos;
    // Runs after all parts are stored, since the highest position depends on the new range and
    // page: range 0 to 100 with page 10 holds a requested position of 95 at 91.
    s.Normalize();
    // A bar made unnecessary by its new range is removed, unless the caller
    // asks to keep it (disabled) with SIF_DISABLENOSCROLL.
    if ((lpsi->fMask & (SIF_RANGE | SIF_PAGE)) && !(lpsi->fMask & SIF_DISABLENOSCROLL))
        ShowScrollBar(hwnd, nBar, s.CanScroll() ? TRUE : FALSE);
    if (redraw)
        platform::InvalidateScrollBar(hwnd, KindOf(nBar));
    return s.pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    if (!lpsi || !CheckBar(hwnd, nBar))
        return FALSE;
    const platform::controls::ScrollState& s = Bars()[{hwnd, nBar}].state;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = s.min;
        lpsi->nMax = s.max;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = s.page;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = s.pos;
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = s.tracking ? s.track_pos : s.pos;
    return TRUE;
}

// Returns the position before the call, where SetScrollInfo returns the new one. A refused bar
// gives 0, which is also a valid position.
int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    if (!CheckBar(hWnd, nBar))
        return 0;
    platform::controls::ScrollState& s = Bars()[{hWnd, nBar}].state;
    int previous = s.pos;
    s.pos = nPos;
    s.Normalize();
    if (bRedraw)
        platform::InvalidateScrollBar(hWnd, KindOf(nBar));
    return previous;
}

int WINAPI GetScrollPos(HWND hWnd, int nBar)
{
    if (!CheckBar(hWnd, nBar))
        return 0;
    return Bars()[{hWnd, nBar}].state.pos;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    // Checked here as well, because the 0 that SetScrollInfo returns on refusal may also be a real
    // position. Through that call the position is clamped to the new range and the bar shown or
    // hidden to fit.
    if (!CheckBar(hWnd, nBar))
        return FALSE;
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    if (!lpMinPos || !lpMaxPos || !CheckBar(hWnd, nBar))
        return FALSE;
    const platform::controls::ScrollState& s = Bars()[{hWnd, nBar}].state;
    *lpMinPos = s.min;
    *lpMaxPos = s.max;
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    int bar = static_cast<int>(wSBflags);
    if (bar == SB_BOTH)
        return EnableScrollBar(hWnd, SB_HORZ, wArrows) && EnableScrollBar(hWnd, SB_VERT, wArrows);
    if (!CheckBar(hWnd, bar))
        return FALSE;
    platform::controls::ScrollState& s = Bars()[{hWnd, bar}].state;
    if (s.disabled_arrows == (wArrows & ESB_DISABLE_BOTH))
        return FALSE;  // nothing changed, as the standard call reports
    s.disabled_arrows = wArrows & ESB_DISABLE_BOTH;
    platform::InvalidateScrollBar(hWnd, KindOf(bar));
    return TRUE;
}
