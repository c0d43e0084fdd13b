// The standard scroll bar of a window frame: mouse input on its parts gives
// the WM_VSCROLL sequences a window expects; the bar never moves itself.
#include "Fixture.h"

#include <string>
#include <vector>

namespace lumo::test {
namespace {

namespace hl = platform::headless;

struct Request {
    WORD code;
    int pos;  // only for SB_THUMBTRACK and SB_THUMBPOSITION
    bool operator==(const Request& o) const { return code == o.code && pos == o.pos; }
};

std::ostream& operator<<(std::ostream& os, const Request& r) { return os << "{" << r.code << "," << r.pos << "}"; }

class ScrollBar : public ControlsTest {
protected:
    // A window 200 x 216 with a vertical bar over 0..99, page 10, at pos.
    HWND MakeScrolled(int pos)
    {
        HWND hwnd = MakeParent(100, 100, 200, 216, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 10, pos, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        hl::RunPending();
        ClearLog();
        return hwnd;
    }
    // A screen point on the bar: centre across, y from the bar's top.
    static POINT OnBar(HWND hwnd, int y)
    {
        RECT bar{}, wr{};
        EXPECT_TRUE(platform::GetScrollBarRect(hwnd, platform::ScrollBarKind::Vertical, &bar));
        GetWindowRect(hwnd, &wr);
        return POINT{wr.left + (bar.left + bar.right) / 2, wr.top + bar.top + y};
    }
    static int BarHeight(HWND hwnd)
    {
        RECT bar{};
        platform::GetScrollBarRect(hwnd, platform::ScrollBarKind::Vertical, &bar);
        return bar.bottom - bar.top;
    }
    std::vector<Request> Requests() const
    {
        std::vector<Request> out;
        for (const Message& m : Log({WM_VSCROLL})) {
            WORD code = LOWORD(m.wParam);
            bool has_pos = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
            out.push_back({code, has_pos ? static_cast<int>(HIWORD(m.wParam)) : 0});
        }
        return out;
    }
};

TEST_F(ScrollBar, DraggingTheThumbTracksThenSetsThePosition)
{
    HWND hwnd = MakeScrolled(0);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    POINT grab = OnBar(hwnd, width + 3);  // just inside the thumb at the top
    hl::MoveMouse(grab.x, grab.y);
    hl::PressButton(0);
    hl::RunPending();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    int track = BarHeight(hwnd) - 2 * width;
    // Half-way down the track is half the range (90 positions).
    hl::MoveMouse(grab.x, grab.y + (track - track / 10) / 2);
    hl::RunPending();
    GetScrollInfo(hwnd, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 0);  // the bar never moves on its own
    int half = si.nTrackPos;
    EXPECT_NEAR(half, 45, 1);
    hl::MoveMouse(grab.x, grab.y + 1000);  // far below: the last position
    hl::RunPending();
    hl::ReleaseButton(0);
    hl::RunPending();
    EXPECT_EQ(Requests(), (std::vector<Request>{{SB_THUMBTRACK, half}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90},
                                                {SB_ENDSCROLL, 0}}));
}

struct ClickCase {
    const char* name;
    int pos;        // starting position
    int y;          // where on the bar, from its top; negative: from its bottom
    DWORD hold_ms;  // how long the button stays down (virtual clock)
    std::vector<Request> expected;
};

class ScrollBarClick : public ScrollBar, public testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollBarClick, GivesTheRequestSequence)
{
    const ClickCase& c = GetParam();
    HWND hwnd = MakeScrolled(c.pos);
    POINT p = OnBar(hwnd, c.y >= 0 ? c.y : BarHeight(hwnd) + c.y);
    hl::MoveMouse(p.x, p.y);
    hl::PressButton(0);
    hl::RunPending();
    for (DWORD t = 0; t < c.hold_ms; t += 10) {
        hl::AdvanceClock(10);
        hl::RunPending();
    }
    hl::ReleaseButton(0);
    hl::RunPending();
    EXPECT_EQ(Requests(), c.expected);
}

const Request kEnd{SB_ENDSCROLL, 0};
const Request kPageDown{SB_PAGEDOWN, 0};
const Request kPageUp{SB_PAGEUP, 0};
const Request kLineDown{SB_LINEDOWN, 0};
const Request kLineUp{SB_LINEUP, 0};

INSTANTIATE_TEST_SUITE_P(
    Bar, ScrollBarClick,
    testing::Values(ClickCase{"PageBelowThumb", 0, -30, 0, {kPageDown, kEnd}},
                    ClickCase{"PageAboveThumb", 90, 30, 0, {kPageUp, kEnd}},
                    ClickCase{"DownArrow", 0, -3, 0, {kLineDown, kEnd}},
                    ClickCase{"UpArrow", 50, 3, 0, {kLineUp, kEnd}},
                    // Held: the first repeat after 400 ms, then every 50 ms.
                    ClickCase{"DownArrowHeld", 0, -3, 500, {kLineDown, kLineDown, kLineDown, kLineDown, kEnd}},
                    ClickCase{"ShortHoldDoesNotRepeat", 0, -3, 300, {kLineDown, kEnd}},
                    ClickCase{"UpArrowAtTopIsStillReported", 0, 3, 0, {kLineUp, kEnd}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBar, DisabledOrUnneededBarIgnoresTheMouse)
{
    HWND hwnd = MakeScrolled(0);
    EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH));
    POINT down = OnBar(hwnd, BarHeight(hwnd) - 3);
    hl::Click(down.x, down.y);
    hl::RunPending();
    EXPECT_TRUE(Requests().empty());

    EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    hl::Click(down.x, down.y);
    hl::RunPending();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);  // kept, disabled
}

TEST_F(ScrollBar, StateIsKeptWithinTheRange)
{
    HWND hwnd = MakeScrolled(0);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 500, TRUE), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 90);
    EXPECT_TRUE(SetScrollRange(hwnd, SB_VERT, 0, 50, TRUE));
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 41);
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(hwnd, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);
    // A range that needs no bar removes it unless asked to keep it.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 5, 10, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
}

} // namespace
} // namespace lumo::test
