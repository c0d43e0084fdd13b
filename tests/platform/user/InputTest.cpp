// Input: hit testing through regions and z-order, mouse-move coalescing,
// double clicks by time and distance, keys, their flags and the key state
// of the message being handled, the wheel, timers on the virtual clock.
#include "Fixture.h"

#include <platform/user_nonclient.h>

namespace lumo::test {
namespace {

class Input : public UserTest {};

TEST_F(Input, HitTestingPicksTheTopmostWindowWhoseRegionHoldsThePoint)
{
    HWND below = Make("below", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
    HWND above = Make("above", WS_POPUP | WS_VISIBLE, 150, 100, 100, 100);
    // A region covering only the right half of the upper window.
    SetWindowRgn(above, CreateRectRgn(50, 0, 100, 100), FALSE);
    // Both children sit in the upper left of "below", whose client area starts at screen 100,100;
    // they overlap from x 140 to 159.
    HWND first = Make("first", WS_CHILD | WS_VISIBLE, 0, 0, 60, 60, below);
    HWND second = Make("second", WS_CHILD | WS_VISIBLE, 40, 0, 60, 60, below);
    // Region coordinates count from the window's own corner. "second" starts at screen x 140, so
    // its region holds x 150 to 199, and 145 falls through to "first" although "second" lies above
    // it.
    SetWindowRgn(second, CreateRectRgn(10, 0, 60, 60), FALSE);

    struct Case {
        POINT pt;
        HWND want;
    };
    for (Case c : {Case{{210, 150}, above},     // inside the region of the upper window
                   Case{{160, 180}, below},     // inside its rectangle, outside its region
                   Case{{145, 10}, GetDesktopWindow()},
                   Case{{145, 110}, first},     // under the later child's rectangle, outside its region
                   Case{{155, 110}, second},    // the later child lies above
                   Case{{120, 180}, below}}) {
        EXPECT_EQ(WindowFromPoint(c.pt), c.want) << c.pt.x << "," << c.pt.y;
    }
    // This call takes client coordinates of the parent: 55,10 is screen 155,110, the same spot as
    // the fifth case above.
    POINT local{55, 10};
    EXPECT_EQ(ChildWindowFromPoint(below, local), second);
}

TEST_F(Input, MouseMovesAreCoalescedUntilTheLoopRuns)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    // Creation and first painting are worked off here, so the log cleared next holds the effects
    // of the input alone.
    platform::headless::RunPending();
    ClearLog();
    platform::headless::MoveMouse(10, 10);
    platform::headless::MoveMouse(20, 20);
    platform::headless::MoveMouse(30, 30);
    // The press splits the moves into two groups that must not merge: a window has to see the
    // pointer at 30,30 before the button goes down there, and the later moves with the button
    // held.
    platform::headless::PressButton(0);
    platform::headless::MoveMouse(40, 40);
    platform::headless::MoveMouse(50, 50);
    platform::headless::RunPending();
    auto log = Log({WM_MOUSEMOVE, WM_LBUTTONDOWN});
    // Five moves and one press leave three messages: the last move of each group, with the press
    // between them.
    ASSERT_EQ(log.size(), 3u) << Describe(log);
    EXPECT_EQ(log[0].lParam, MAKELPARAM(30, 30));
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(log[2].lParam, MAKELPARAM(50, 50));
    EXPECT_EQ(log[2].wParam, static_cast<WPARAM>(MK_LBUTTON));
    (void)w;
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTimeAndDistance)
{
    struct Case {
        const char* what;
        bool class_dblclks;
        DWORD gap_ms;
        int dx;
        std::vector<UINT> want;
    };
    // The first row meets all conditions and the others break one each: 600 ms is too long, five
    // pixels are too far, and the last class lacks the style. Where the clicks do pair, just the
    // second press changes its message; both releases stay WM_LBUTTONUP.
    const std::vector<Case> cases = {
        {"quick and close", true, 200, 1, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"too slow", true, 600, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"too far", true, 100, 5, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"class without CS_DBLCLKS", false, 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, c.class_dblclks);
        platform::headless::RunPending();
        ClearLog();
        platform::headless::Click(50, 50);
        // The gap passes on the virtual clock, so the 600 ms row does not make the test wait.
        platform::headless::AdvanceClock(c.gap_ms);
        platform::headless::Click(50 + c.dx, 50);
        platform::headless::RunPending();
        std::vector<UINT> got;
        for (const Recorded& r : Log({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}))
            got.push_back(r.message);
        EXPECT_EQ(got, c.want);
        DestroyWindow(w);
        // A second passes between rows, so the last click of one cannot pair with the first click
        // of the next at the same place.
        platform::headless::AdvanceClock(1000);
    }
}

TEST_F(Input, ATripleClickIsADoubleClickAndAClick)
{
    Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, true);
    platform::headless::RunPending();
    ClearLog();
    for (int i = 0; i < 3; ++i) {
        platform::headless::Click(10, 10);
        platform::headless::AdvanceClock(100);
    }
    platform::headless::RunPending();
    // The presses come 100 ms apart at one spot. The second completes a pair and the third starts
    // afresh instead of pairing with the second, which gives down, double click, down.
    EXPECT_EQ(Count("w", WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(Count("w", WM_LBUTTONDOWN), 2);
}

TEST_F(Input, KeysGoToTheFocusWithWindowsFlags)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND edit = Make("edit", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top);
    // Keyboard input follows the focus, so "edit" is expected to receive every key below, although
    // ALT+F4 acts on its parent.
    SetFocus(edit);
    platform::headless::RunPending();
    ClearLog();
    platform::headless::KeyDown('A');
    platform::headless::KeyDown('A');  // autorepeat
    platform::headless::KeyUp('A');
    platform::headless::Key(VK_F10);
    // ALT stays down around F4, which turns the F4 messages into their WM_SYS forms. F10 above
    // gets those forms without ALT.
    platform::headless::KeyDown(VK_MENU);
    platform::headless::Key(VK_F4);
    platform::headless::KeyUp(VK_MENU);
    platform::headless::RunPending();
    auto log = Log({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP});
    // In order: A down with its character, the repeat with its character, A up; F10 down and up;
    // ALT down, F4 down, F4 up, ALT up. "edit" still gets both releases after F4, so the window
    // must not close before they are handled.
    std::vector<UINT> want = {WM_KEYDOWN,    WM_CHAR,       WM_KEYDOWN,    WM_CHAR,
                              WM_KEYUP,      WM_SYSKEYDOWN, WM_SYSKEYUP,   WM_SYSKEYDOWN,
                              WM_SYSKEYDOWN, WM_SYSKEYUP,   WM_SYSKEYUP};
    ASSERT_EQ(log.size(), want.size()) << Describe(log);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log[i].message, want[i]) << i;
        EXPECT_EQ(log[i].window, "edit") << i;
    }
    EXPECT_EQ(log[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(log[0].lParam & 0xFFFF, 1);                 // repeat count
    EXPECT_EQ(log[0].lParam & (1 << 30), 0);              // was up
    // WM_KEYDOWN carries the virtual key, which is the capital letter; WM_CHAR carries the
    // character, lower case as Shift is up.
    EXPECT_EQ(log[1].wParam, static_cast<WPARAM>('a'));
    EXPECT_NE(log[2].lParam & (1 << 30), 0);              // autorepeat: was down
    // Bit 31 marks a release and bit 30 says that the key was down before, so a key-up has both
    // set.
    EXPECT_EQ(static_cast<DWORD>(log[4].lParam) & 0xC0000000u, 0xC0000000u);  // release
    EXPECT_EQ(log[5].wParam, static_cast<WPARAM>(VK_F10));
    EXPECT_NE(log[8].lParam & (1 << 29), 0);              // ALT held
    EXPECT_EQ(log[8].wParam, static_cast<WPARAM>(VK_F4));
    EXPECT_FALSE(IsWindow(top)) << "ALT+F4 closes the window";
}

TEST_F(Input, KeyStateAndCharactersAreThoseOfTheMessageBeingHandled)
{
    // Everything is queued before the loop runs: while a key's message is
    // handled, GetKeyState and TranslateMessage must see the keys as they
    // were when that key went down, not as they are now.
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(top);
    platform::headless::RunPending();
    ClearLog();
    std::vector<std::pair<WPARAM, bool>> shift_at_keydown;  // key, Shift held per GetKeyState
    // Starts as true, so the check for false below also proves that the handler ran.
    bool async_shift = true;
    Handle(top, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT&) {
        if (msg == WM_KEYDOWN && wp == 'A') {
            shift_at_keydown.emplace_back(wp, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
            async_shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
        }
        // Returning false lets the message continue to DefWindowProc; the handler just looks at
        // the key state.
        return false;
    });
    namespace hl = platform::headless;
    // Four groups go in before the loop runs: a shifted A, a plain A, then V and C under Ctrl.
    // Shift and Ctrl are both up again by the time the first message is handled.
    hl::KeyDown(VK_SHIFT);
    hl::Key('A');
    hl::KeyUp(VK_SHIFT);
    hl::Key('A');
    hl::KeyDown(VK_CONTROL);
    hl::Key('V');
    hl::Key('C');
    hl::KeyUp(VK_CONTROL);
    hl::RunPending();
    ASSERT_EQ(shift_at_keydown.size(), 2u);
    // The first A was pressed with Shift down and the second after its release, and GetKeyState
    // has to tell them apart although both are handled later.
    EXPECT_TRUE(shift_at_keydown[0].second);
    EXPECT_FALSE(shift_at_keydown[1].second);
    EXPECT_FALSE(async_shift) << "GetAsyncKeyState reports the keys as they are now";
    std::vector<WPARAM> chars;
    for (const Recorded& r : Log({WM_CHAR}))
        chars.push_back(r.wParam);
    // Ctrl with a letter gives the letter's place in the alphabet: 'V' is 0x56, and its low five
    // bits are 22; 'C' is 0x43, which gives 3.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'A', 'a', 22, 3})) << "Ctrl+V is 22, Ctrl+C is 3";
    // The loop has handled the release of Ctrl by now, so the state of the messages has caught up
    // with the keys.
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

TEST_F(Input, AKeyWhoseReleaseIsDroppedDoesNotStayDown)
{
    // The window that holds the queued key-up goes before the loop runs;
    // the key was released all the same.
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top);
    SetFocus(child);
    platform::headless::KeyDown(VK_SHIFT);
    // The press is handled while the child still exists, and the check below shows that it
    // registered. The last check can then pass only if the release took effect.
    platform::headless::RunPending();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    platform::headless::KeyUp(VK_SHIFT);
    // The child has the focus, so the queued release is addressed to a window that is gone when
    // the loop reaches it.
    DestroyWindow(child);
    platform::headless::RunPending();
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(Input, AWindowThatGoesWhileChoosingItsCursorLeavesTheQueueUsable)
{
    // Lies at x 200, away from the pointer, so it takes none of the mouse input; it shows whether
    // the queue still delivers after "w" has gone.
    HWND keep = Make("keep", WS_POPUP | WS_VISIBLE, 200, 0, 50, 50);
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    platform::headless::RunPending();
    // WM_SETCURSOR is sent before the mouse message it belongs to is delivered, so the target
    // disappears between being chosen and receiving its message.
    Handle(w, [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_SETCURSOR)
            DestroyWindow(hwnd);
        return false;
    });
    platform::headless::MoveMouse(10, 10);
    platform::headless::PressButton(0);
    platform::headless::ReleaseButton(0);
    PostMessage(keep, WM_USER, 1, 2);
    // Clears the log but not the queue: the mouse input and the posted message are still waiting.
    ClearLog();
    platform::headless::RunPending();
    EXPECT_FALSE(IsWindow(w));
    // The press has lost its target and must be dropped, while the message posted behind it still
    // arrives.
    EXPECT_EQ(Count("w", WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count("keep", WM_USER), 1);
}

TEST_F(Input, WheelGoesToTheFocusAndUpToItsParent)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top);
    SetFocus(child);
    platform::headless::MoveMouse(7, 8);
    platform::headless::RunPending();
    ClearLog();
    platform::headless::Wheel(-1);
    platform::headless::RunPending();
    auto log = Log({WM_MOUSEWHEEL});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].window, "child");
    // The child does not handle the wheel, so DefWindowProc passes the message on to the parent.
    // That one is a popup without a parent, where the chain ends after two messages.
    EXPECT_EQ(log[1].window, "top");
    // One notch is WHEEL_DELTA, 120, and turning towards the user is negative, so Wheel(-1)
    // arrives as -120.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(log[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(log[0].lParam, MAKELPARAM(7, 8));
}

TEST_F(Input, TimersFireOnTheVirtualClockAndStopWhenKilled)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // A timer procedure is a plain function pointer, so the lambda below cannot capture and needs
    // static storage. The clear makes a repeated run in the same process start empty.
    static std::vector<std::pair<HWND, UINT_PTR>> procs;
    procs.clear();
    ASSERT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
    ASSERT_EQ(SetTimer(w, 8, 100, [](HWND hwnd, UINT, UINT_PTR id, DWORD) { procs.emplace_back(hwnd, id); }), 8u);
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_TIMER), 0);
    // Stops one millisecond short of the 100 ms period; the single millisecond added after it
    // makes both timers due.
    platform::headless::AdvanceClock(99);
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_TIMER), 0);
    platform::headless::AdvanceClock(1);
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_TIMER), 1) << "timer 7 through the window procedure";
    ASSERT_EQ(procs.size(), 1u) << "timer 8 through its procedure";
    EXPECT_EQ(procs[0], std::make_pair(w, UINT_PTR{8}));
    // A late loop gets one tick, not one per period missed.
    platform::headless::AdvanceClock(450);
    platform::headless::RunPending();
    // The 450 ms cover four full periods, yet the count rises by one, from 1 to 2.
    EXPECT_EQ(Count("w", WM_TIMER), 2);
    EXPECT_TRUE(KillTimer(w, 7));
    // The second call finds no such timer and reports that by returning FALSE.
    EXPECT_FALSE(KillTimer(w, 7));
    platform::headless::AdvanceClock(200);
    platform::headless::RunPending();
    // Timer 7 stays silent after KillTimer, while timer 8 still runs and ticks once more in these
    // 200 ms.
    EXPECT_EQ(Count("w", WM_TIMER), 2);
    // A destroyed window's timers go with it.
    DestroyWindow(w);
    platform::headless::AdvanceClock(200);
    platform::headless::RunPending();
    // Timer 8 ticked at the first 100 ms, after the 450 and after the next 200, which makes three;
    // the 200 ms since the window's destruction added none.
    EXPECT_EQ(procs.size(), 3u);
}

TEST_F(Input, AWaitingLoopJumpsToTheNextTimerOnTheVirtualClock)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 5000, nullptr);
    int idle = 0;
    // The hook refers to a local of this test; TearDown removes it before it runs the loop again.
    platform::headless::SetIdleHook([&] { ++idle; });
    DWORD start = platform::headless::Now();
    MSG msg;
    // Nothing is queued, so GetMessage would wait. On the virtual clock it moves the time on to
    // the timer instead of sleeping five seconds.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(idle, 1) << "a hook that changes nothing does not hold up the timer";
    // Unsigned subtraction gives the right span even if the clock wraps around between the two
    // readings.
    EXPECT_GE(platform::headless::Now() - start, 5000u);
}

TEST_F(Input, ScrollBarsGetTheirMouseInputAndPaintingThroughTheHooks)
{
    // Takes the place of the real scroll bar code and notes what the window system asks of it: the
    // painted rectangle, and each mouse message with its point.
    struct FakeBars : platform::ScrollBarHooks {
        std::vector<std::pair<UINT, POINT>> mouse;
        int paints = 0;
        RECT painted{};
        void Paint(HWND, platform::ScrollBarKind, HDC, const RECT& bar) override
        {
            ++paints;
            painted = bar;
        }
        void Mouse(HWND, platform::ScrollBarKind bar, UINT message, POINT pt) override
        {
            EXPECT_EQ(bar, platform::ScrollBarKind::Vertical);
            mouse.emplace_back(message, pt);
        }
    } bars;
    platform::SetScrollBarHooks(&bars);
    HWND w = Make("w", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100);
    platform::headless::RunPending();
    EXPECT_EQ(bars.paints, 1);
    // The bar takes 16 of the 100 pixels at the right edge, so it begins at 84, and the client
    // area checked below ends there.
    EXPECT_EQ(bars.painted.left, 84);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 84);

    ClearLog();
    // x 90 lies within the bar, which covers 84 to 99.
    platform::headless::MoveMouse(90, 50);
    platform::headless::PressButton(0);
    platform::headless::RunPending();
    platform::headless::MoveMouse(300, 60);  // the bar keeps the mouse while its button is held
    platform::headless::ReleaseButton(0);
    platform::headless::RunPending();
    // Pointer move to the bar, press, move with the button held, release. The third arrives
    // although x 300 is far outside the window.
    ASSERT_EQ(bars.mouse.size(), 4u);
    EXPECT_EQ(bars.mouse[1].first, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(bars.mouse[1].second.x, 90);
    EXPECT_EQ(bars.mouse[2].first, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(bars.mouse[2].second.x, 300);
    EXPECT_EQ(bars.mouse[3].first, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(Count("w", WM_LBUTTONDOWN), 0) << "the client area saw nothing";

    // Invalidates the bar alone, which has to bring exactly one more call of Paint.
    platform::InvalidateScrollBar(w, platform::ScrollBarKind::Vertical);
    platform::headless::RunPending();
    EXPECT_EQ(bars.paints, 2);
    // The window goes first and the hooks after it, as its bar uses them while it exists. They
    // must be unset before the return, because "bars" is a local.
    DestroyWindow(w);
    platform::SetScrollBarHooks(nullptr);
}

TEST_F(Input, MouseLeaveIsPostedOnceWhenTracked)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    // The pointer has to be over the window when tracking starts, otherwise it counts as having
    // left already.
    platform::headless::MoveMouse(10, 10);
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, w, 0};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    platform::headless::MoveMouse(100, 100);
    // Leaving uses up the request, so this second move outside must not post another
    // WM_MOUSELEAVE.
    platform::headless::MoveMouse(110, 100);
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_MOUSELEAVE), 1);
}

TEST_F(Input, CursorFollowsTheClassAndSetCursor)
{
    // With an instance given, the number is looked up among the program's own resources: 200 and
    // 202 must be found as cursors there, and 201 must not. The null instance further down selects
    // the system cursors.
    HCURSOR hand = LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(200));
    ASSERT_TRUE(hand);
    EXPECT_TRUE(LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(202)));
    EXPECT_FALSE(LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(201)));
    for (LPCSTR id : {IDC_ARROW, IDC_WAIT, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEALL})
        EXPECT_TRUE(LoadCursor(nullptr, id));
    EXPECT_TRUE(LoadIcon(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(100)));

    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    Handle(w, [hand](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
        // The low word of lParam is the hit-test code, so the hand applies to the client area
        // alone. Returning true with TRUE keeps DefWindowProc from putting the class cursor back.
        if (msg == WM_SETCURSOR && LOWORD(lp) == HTCLIENT) {
            SetCursor(hand);
            result = TRUE;
            return true;
        }
        return false;
    });
    // Starting from the arrow means that the hand seen below can only come from the handler.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    platform::headless::MoveMouse(10, 10);
    platform::headless::RunPending();
    EXPECT_EQ(GetCursor(), hand);
    POINT pt;
    SetCursorPos(33, 44);
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 33);
    EXPECT_EQ(pt.y, 44);
}

} // namespace
} // namespace lumo::test
