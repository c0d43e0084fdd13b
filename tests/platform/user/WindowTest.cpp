// Windows and their handles, geometry, text, styles, the desktop, the
// taskbar and the work area, show states.
#include "Fixture.h"

#include <climits>

namespace lumo::test {
namespace {

// Creates small windows through Make, drives them with Win32 calls and checks return values,
// geometry and the messages the fixture recorded. Count and Log read that record, with Count
// selecting by the name given to Make, and ClearLog empties it so that a later count covers one
// step alone. Sent messages reach the window procedure at once, while posted ones wait until a
// test pumps them with RunPending or its own GetMessage loop. Screen figures assume a 1024 by 768
// desktop whose bottom 30 pixels are the taskbar. The SubtractRect cases need no window and run
// without the fixture.
class Windows : public UserTest {};

TEST_F(Windows, HandlesOfDestroyedWindowsAreRefused)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(IsWindow(w));
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    // Clears the last error first, so the code read below can only come from the refused
    // GetWindowRect.
    SetLastError(0);
    RECT r;
    EXPECT_FALSE(GetWindowRect(w, &r));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    // The slot is reused under a new handle; the old one stays dead.
    HWND again = Make("again", WS_POPUP, 0, 0, 10, 10);
    EXPECT_NE(again, w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0x12345678)));
}

TEST_F(Windows, DestroyFromInsideItsOwnHandlerIsSafe)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    Handle(w, [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_USER)
            DestroyWindow(hwnd);
        return false;
    });
    PostMessage(w, WM_USER, 0, 0);
    // Both messages are queued before anything is dispatched, so this one is still waiting when
    // the handler of the first destroys the window.
    PostMessage(w, WM_USER + 1, 0, 0);
    platform::headless::RunPending();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(Count("w", WM_USER + 1), 0) << "messages for a dead window are dropped";
}

TEST_F(Windows, CoordinatesMapThroughTheTree)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 100, 80, top);
    RECT r;
    GetWindowRect(child, &r);
    // The child's position counts from the client origin of its borderless parent: 100 + 10 = 110
    // across and 50 + 20 = 70 down.
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 98) << "the border takes a pixel on each side";
    POINT pt{0, 0};
    ClientToScreen(child, &pt);
    // Client coordinates start inside the border, one pixel in from the window's corner at 110,70.
    EXPECT_EQ(pt.x, 111);
    EXPECT_EQ(pt.y, 71);
    ScreenToClient(top, &pt);
    EXPECT_EQ(pt.x, 11);
    POINT pts[1] = {{5, 5}};
    MapWindowPoints(child, top, pts, 1);
    // 5 in the child's client area, plus 1 for its border, plus its offset of 10 in the parent,
    // gives 16.
    EXPECT_EQ(pts[0].x, 16);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_TRUE(IsChild(top, child));
}

// Windows placed at the ends of the int range: their rectangles, and points
// mapped through them, stop at the end of the range.
TEST_F(Windows, GeometryAtTheEndsOfTheIntRange)
{
    HWND top = Make("top", WS_POPUP, INT_MAX - 50, INT_MIN + 10, 100, 100);
    HWND child = Make("child", WS_CHILD, 100, -20, 10, 10, top);
    HWND grown = Make("grown", WS_CHILD, 0, 0, 10, 10, top);
    SetWindowPos(grown, nullptr, INT_MIN, INT_MIN, INT_MAX, INT_MAX, SWP_NOZORDER);
    struct RectCase {
        const char* what;
        HWND hwnd;
        RECT want;
    };
    // The origin is limited to the int range first, and the size is added to the limited origin.
    // The child's top would be INT_MIN + 10 - 20, so it stops at INT_MIN, and its bottom is
    // INT_MIN + 10, not INT_MIN. The grown window's left still fits: INT_MAX - 50 + INT_MIN = -51.
    const RectCase rects[] = {
        {"top-level cut at the right", top, {INT_MAX - 50, INT_MIN + 10, INT_MAX, INT_MIN + 110}},
        {"child beyond the corner", child, {INT_MAX, INT_MIN, INT_MAX, INT_MIN + 10}},
        {"child moved to INT_MIN", grown, {-51, INT_MIN, INT_MAX - 51, -1}},
    };
    for (const RectCase& c : rects) {
        RECT r{};
        ASSERT_TRUE(GetWindowRect(c.hwnd, &r)) << c.what;
        EXPECT_TRUE(EqualRect(&r, &c.want)) << c.what << ": " << r.left << "," << r.top << "," << r.right << ","
                                            << r.bottom;
    }
    struct PointCase {
        const char* what;
        HWND from, to;
        POINT pt, want;
    };
    // The wanted values follow from limiting the offset between the two origins before adding it
    // to the point. From grown to child the x offset is -51 - INT_MAX, which stops at INT_MIN, and
    // INT_MAX + INT_MIN = -1. Adding the origins one after the other would give -51.
    const PointCase points[] = {
        {"client to screen", child, nullptr, {5, INT_MIN}, {INT_MAX, INT_MIN}},
        {"screen to client", nullptr, top, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}},
        {"between windows", grown, child, {INT_MAX, INT_MIN}, {-1, INT_MIN}},
    };
    for (const PointCase& c : points) {
        POINT pt = c.pt;
        MapWindowPoints(c.from, c.to, &pt, 1);
        EXPECT_EQ(c.want.x, pt.x) << c.what;
        EXPECT_EQ(c.want.y, pt.y) << c.what;
    }
    POINT pt{INT_MAX, INT_MAX};
    ClientToScreen(top, &pt);
    EXPECT_EQ(INT_MAX, pt.x);
    ScreenToClient(top, &pt);
    // The round trip loses what was cut off: the point stopped at INT_MAX, and INT_MAX - (INT_MAX
    // - 50) leaves 50.
    EXPECT_EQ(50, pt.x);
}

TEST_F(Windows, TextStylesAndUserData)
{
    HWND w = Make("caption", WS_POPUP, 0, 0, 10, 10);
    char buffer[4];
    EXPECT_EQ(GetWindowTextLength(w), 7);
    // Four bytes hold three characters and the terminator, and the returned length leaves the
    // terminator out.
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "cap");
    SetWindowText(w, "new");
    char full[16];
    GetWindowText(w, full, sizeof full);
    EXPECT_STREQ(full, "new");

    SetWindowLongPtr(w, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 1234);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    // Subclassing: the new procedure sees messages first and chains.
    static WNDPROC previous;
    // Static, like previous, because a lambda converted to a plain WNDPROC cannot capture locals.
    // The reset below keeps a repeated run in the same process from starting at the old count.
    static int seen;
    seen = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER)
                ++seen;
            return CallWindowProc(previous, h, m, wp, lp);
        })));
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Count("caption", WM_USER), 1);
    // Puts the earlier procedure back, so messages that follow no longer pass through the counting
    // one.
    SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

TEST_F(Windows, DisabledWindowsAreSkippedByChildWindowFromPointEx)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    // EnableWindow returns whether the window was disabled before the call, hence FALSE here and
    // TRUE when it is enabled again at the end.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    // With the child skipped, the point still lies in the parent, so the parent itself is the
    // answer rather than null.
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{10, 10}, CWP_SKIPDISABLED), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{10, 10}, CWP_ALL), child);
    EXPECT_TRUE(EnableWindow(child, TRUE));
}

TEST_F(Windows, DesktopTaskbarAndWorkArea)
{
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    EXPECT_EQ(desk.right, 1024);
    EXPECT_EQ(desk.bottom, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    HWND tray = FindWindow("Shell_TrayWnd", nullptr);
    ASSERT_TRUE(tray);
    RECT bar;
    GetWindowRect(tray, &bar);
    EXPECT_EQ(bar.top, 738);
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.bottom, 738);
    EXPECT_EQ(work.right, 1024);
}

TEST(SubtractRectTest, CutsOnlyWholeSides)
{
    struct Case {
        RECT a, b, want;
        BOOL result;
    };
    // A cut happens only where b spans the full width or height of a, since what remains must be
    // one rectangle. The result tells whether anything remains, not whether something was cut:
    // rectangles that lie apart also give TRUE.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {0, 738, 1024, 768}, {0, 0, 1024, 738}, TRUE},   // bottom taskbar
        {{0, 0, 1024, 768}, {0, 0, 60, 768}, {60, 0, 1024, 768}, TRUE},      // left taskbar
        {{0, 0, 1024, 768}, {100, 738, 500, 768}, {0, 0, 1024, 768}, TRUE},  // not a whole side
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}, TRUE},            // apart
        {{0, 0, 10, 10}, {-5, -5, 15, 15}, {0, 0, 0, 0}, FALSE},             // covered
    };
    for (const Case& c : cases) {
        RECT got;
        EXPECT_EQ(SubtractRect(&got, &c.a, &c.b), c.result);
        EXPECT_TRUE(EqualRect(&got, &c.want)) << got.left << " " << got.top << " " << got.right << " " << got.bottom;
    }
}

TEST_F(Windows, MinimiseMaximiseAndRestore)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100);
    // Drops the messages of creation and first showing, so the single WM_SIZE expected below
    // belongs to the minimising.
    ClearLog();
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    ASSERT_EQ(Log({WM_SIZE}).size(), 1u);
    EXPECT_EQ(Log({WM_SIZE})[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    ClearLog();
    platform::headless::RestoreFromTaskbar(w);
    EXPECT_FALSE(IsIconic(w));
    ASSERT_EQ(Log({WM_SIZE}).size(), 1u);
    EXPECT_EQ(Log({WM_SIZE})[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));

    ClearLog();
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_EQ(Count("w", WM_GETMINMAXINFO), 1);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.bottom, 738) << "maximised to the work area";
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    // The normal position outlives both the minimising and the maximising: left 100, and right 100
    // + 200 = 300.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 300);
}

TEST_F(Windows, GetMessageReturnsQuitAfterPostedMessages)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    PostMessage(w, WM_USER, 1, 2);
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // WM_QUIT makes GetMessage return 0, which ends an ordinary message loop, and its wParam
    // carries the exit code given to PostQuitMessage.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Windows, NestedLoopIsDrivenFromTheIdleHook)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    int idle = 0;
    platform::headless::SetIdleHook([&] {
        // The first idle call changes nothing, so GetMessage has to go on waiting and call the
        // hook again. The second destroys the window, and the equality test keeps that from
        // happening twice.
        if (++idle == 2) {
            DestroyWindow(w);
            PostMessage(nullptr, WM_NULL, 0, 0);  // wakes the loop, as EndModalLoop does
        }
    });
    MSG msg;
    // IsWindow is tested before GetMessage, so once the posted WM_NULL has been dispatched the
    // loop ends instead of waiting on an empty queue.
    while (IsWindow(w) && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(idle, 2);
}

} // namespace
} // namespace lumo::test
