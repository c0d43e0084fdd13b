// Message order: each case runs one action and compares the messages the
// windows received with the sequence Windows sends, in order.
#include "Fixture.h"

namespace lumo::test {
namespace {

struct Expected {
    const char* window;
    UINT message;
};

// Compares window and message, not the parameters. A wrong length ends this helper but not the
// calling test, which goes on to its next line.
void ExpectSequence(const std::vector<Recorded>& got, const std::vector<Expected>& want)
{
    std::vector<Recorded> expected;
    // The zeros merely fill the record so that Describe can print both lists alike.
    for (const Expected& e : want)
        expected.push_back(Recorded{e.window, e.message, 0, 0});
    ASSERT_EQ(got.size(), want.size()) << "got " << Describe(got) << "\nwant " << Describe(expected);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].window, want[i].window) << "at " << i << ": " << Describe(got);
        EXPECT_EQ(got[i].message, want[i].message) << "at " << i << ": " << Describe(got);
    }
}

class MessageOrder : public UserTest {};

TEST_F(MessageOrder, CreateThenShowPopup)
{
    HWND w = Make("w", WS_POPUP, 10, 20, 100, 50);
    ASSERT_TRUE(w);
    // Unfiltered, so creating a hidden popup must send exactly these five messages.
    ExpectSequence(Log(), {{"w", WM_NCCREATE}, {"w", WM_NCCALCSIZE}, {"w", WM_CREATE}, {"w", WM_SIZE}, {"w", WM_MOVE}});
    auto size = Log({WM_SIZE})[0];
    // A plain popup has no frame, so its client area is the full 100 by 50 and begins at the
    // window's own corner.
    EXPECT_EQ(size.lParam, MAKELPARAM(100, 50));
    EXPECT_EQ(Log({WM_MOVE})[0].lParam, MAKELPARAM(10, 20));

    ClearLog();
    ShowWindow(w, SW_SHOW);
    // WM_SIZE and WM_MOVE are in the filter but not in the list: showing a window must send
    // neither. Activation and focus fall between the two position messages, because they happen
    // inside the position change.
    ExpectSequence(Log({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE,
                        WM_SETFOCUS, WM_SIZE, WM_MOVE}),
                   {{"w", WM_SHOWWINDOW},
                    {"w", WM_WINDOWPOSCHANGING},
                    {"w", WM_NCACTIVATE},
                    {"w", WM_ACTIVATE},
                    {"w", WM_SETFOCUS},
                    {"w", WM_WINDOWPOSCHANGED}});
    EXPECT_EQ(LOWORD(Log({WM_ACTIVATE})[0].wParam), WA_ACTIVE);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
}

TEST_F(MessageOrder, MoveAndSizeSendMoveBeforeSize)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50);
    ClearLog();
    // Both position and size differ from the old ones, so both messages are due. They follow
    // WM_WINDOWPOSCHANGED because DefWindowProc sends them while handling it.
    MoveWindow(w, 5, 6, 70, 40, TRUE);
    ExpectSequence(Log({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
                   {{"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED}, {"w", WM_MOVE}, {"w", WM_SIZE}});
    EXPECT_EQ(Log({WM_SIZE})[0].lParam, MAKELPARAM(70, 40));

    // Moving without resizing sends no WM_SIZE.
    ClearLog();
    // SWP_NOSIZE makes the call ignore the zero width and height.
    SetWindowPos(w, nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ExpectSequence(Log({WM_MOVE, WM_SIZE}), {{"w", WM_MOVE}});
}

TEST_F(MessageOrder, ClickWithCaptureFollowsTheMouseOutside)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50);
    // The capture is taken and released inside the button messages, and returning false still lets
    // DefWindowProc see them.
    Handle(w, [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        if (msg == WM_LBUTTONUP)
            ReleaseCapture();
        return false;
    });
    // Delivers what creating the window left pending, so that the log starts with the mouse.
    platform::headless::RunPending();
    ClearLog();
    platform::headless::MoveMouse(110, 110);
    platform::headless::PressButton(0);
    platform::headless::RunPending();
    platform::headless::MoveMouse(300, 20);  // outside: still ours while captured
    platform::headless::ReleaseButton(0);
    platform::headless::RunPending();
    // WM_SETCURSOR comes before the first move and before the press, but not while the mouse is
    // captured. WM_CAPTURECHANGED is last because it is sent from inside the handler of
    // WM_LBUTTONUP.
    ExpectSequence(Log({WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED}),
                   {{"w", WM_SETCURSOR},
                    {"w", WM_MOUSEMOVE},
                    {"w", WM_SETCURSOR},
                    {"w", WM_LBUTTONDOWN},
                    {"w", WM_MOUSEMOVE},
                    {"w", WM_LBUTTONUP},
                    {"w", WM_CAPTURECHANGED}});
    auto moves = Log({WM_MOUSEMOVE});
    // Client coordinates count from the window's corner at 100, 100, so the screen point 300, 20
    // becomes 200, -80. Under capture they can be negative and have to be read as signed values.
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(200, -80));
    EXPECT_EQ(moves[1].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A hover look holds the capture while the mouse is over its window and
// gives it up on the first move outside. A press that arrives with that move,
// before the move is handled, goes to the window under the mouse, not to the
// window that had the capture when the press came in.
TEST_F(MessageOrder, APressAfterAMoveThatEndsACaptureGoesWhereTheMouseIs)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    Make("b", WS_CHILD | WS_VISIBLE, 100, 0, 50, 50, top);
    Handle(a, [](HWND hwnd, UINT msg, WPARAM, LPARAM lp, LRESULT&) {
        // The point arrives in client coordinates of the child, so the test against its own client
        // area decides between holding and giving up the capture.
        if (msg == WM_MOUSEMOVE) {
            RECT client;
            GetClientRect(hwnd, &client);
            if (PtInRect(&client, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}))
                SetCapture(hwnd);
            else
                ReleaseCapture();
        }
        return false;
    });
    platform::headless::MoveMouse(10, 10);
    platform::headless::RunPending();
    ASSERT_EQ(GetCapture(), a);
    ClearLog();
    // All three inputs are queued before any is handled. The move goes to "a", where x = 110 lies
    // outside its 50 pixels and ends the capture; the press must then look for its window anew and
    // find "b".
    platform::headless::MoveMouse(110, 10);
    platform::headless::PressButton(0);
    platform::headless::ReleaseButton(0);
    platform::headless::RunPending();
    ExpectSequence(Log({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
                   {{"a", WM_MOUSEMOVE}, {"b", WM_LBUTTONDOWN}, {"b", WM_LBUTTONUP}});
    // "b" begins at 100, so x = 110 on the screen is 10 in its client area.
    EXPECT_EQ(Log({WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(10, 10));
}

TEST_F(MessageOrder, FocusMovesBetweenChildren)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top);
    SetFocus(a);
    ClearLog();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    ExpectSequence(Log({WM_SETFOCUS, WM_KILLFOCUS}), {{"a", WM_KILLFOCUS}, {"b", WM_SETFOCUS}});
    auto log = Log({WM_SETFOCUS, WM_KILLFOCUS});
    // Each message names the other side: WM_KILLFOCUS the window that gains the focus, WM_SETFOCUS
    // the one that loses it.
    EXPECT_EQ(log[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(log[1].wParam, reinterpret_cast<WPARAM>(a));
}

TEST_F(MessageOrder, ActivationSwitchesBetweenTopLevelWindows)
{
    HWND one = Make("one", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND two = Make("two", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    // The window shown last is the active one, which gives the switch below its starting point.
    ASSERT_EQ(GetActiveWindow(), two);
    ClearLog();
    SetActiveWindow(one);
    // The old window is deactivated in full before the new one hears of it, and the focus moves
    // after both.
    ExpectSequence(Log({WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
                   {{"two", WM_NCACTIVATE},
                    {"two", WM_ACTIVATE},
                    {"one", WM_NCACTIVATE},
                    {"one", WM_ACTIVATE},
                    {"two", WM_KILLFOCUS},
                    {"one", WM_SETFOCUS}});
    // The first WM_ACTIVATE is the one sent to "two": it loses activation, and its lParam holds
    // the window that gains it.
    EXPECT_EQ(LOWORD(Log({WM_ACTIVATE})[0].wParam), WA_INACTIVE);
    EXPECT_EQ(static_cast<HWND>(reinterpret_cast<void*>(Log({WM_ACTIVATE})[0].lParam)), one);
}

TEST_F(MessageOrder, DestroyGoesDownForDestroyAndUpForNcDestroy)
{
    HWND p = Make("p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p);
    Make("a1", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
    Make("b", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, p);
    ClearLog();
    ASSERT_TRUE(DestroyWindow(p));
    // WM_DESTROY reaches a parent before its children, so a handler still finds them alive.
    // WM_NCDESTROY comes from the leaves up: "a1" before "a", and "p" after everything else.
    ExpectSequence(Log({WM_DESTROY, WM_NCDESTROY}), {{"p", WM_DESTROY},
                                                     {"a", WM_DESTROY},
                                                     {"a1", WM_DESTROY},
                                                     {"b", WM_DESTROY},
                                                     {"a1", WM_NCDESTROY},
                                                     {"a", WM_NCDESTROY},
                                                     {"b", WM_NCDESTROY},
                                                     {"p", WM_NCDESTROY}});
    // It was hidden first, and lost activation and focus.
    EXPECT_EQ(Count("p", WM_SHOWWINDOW), 0);
    // The hiding shows as a single position change and not as WM_SHOWWINDOW.
    EXPECT_EQ(Count("p", WM_WINDOWPOSCHANGED), 1);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrder, DestroyingAChildFromItsOwnDestroyHandlerChangesNothing)
{
    HWND p = Make("p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND c = Make("c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, p);
    Handle(c, [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_DESTROY) {
            // The inner call must report success without sending WM_DESTROY again; otherwise this
            // handler would call itself without end.
            EXPECT_TRUE(DestroyWindow(hwnd));
        }
        return false;
    });
    ClearLog();
    DestroyWindow(p);
    // Each message appears once per window, in spite of the second call for "c".
    ExpectSequence(Log({WM_DESTROY, WM_NCDESTROY}),
                   {{"p", WM_DESTROY}, {"c", WM_DESTROY}, {"c", WM_NCDESTROY}, {"p", WM_NCDESTROY}});
    EXPECT_FALSE(IsWindow(c));
}

TEST_F(MessageOrder, CloseDestroysThroughDefWindowProc)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    ClearLog();
    // SendMessage returns after the message is handled, so the window is already gone on the next
    // line. No handler is set, which leaves the closing to DefWindowProc.
    SendMessage(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    ExpectSequence(Log({WM_CLOSE, WM_DESTROY, WM_NCDESTROY}), {{"w", WM_CLOSE}, {"w", WM_DESTROY}, {"w", WM_NCDESTROY}});
}

} // namespace
} // namespace lumo::test
