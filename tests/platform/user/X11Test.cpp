// The X11 display under Xvfb: a shaped borderless window is shown, clicked
// and typed into with xdotool, and what the server shows equals the
// window's rendering inside its region, also after a window repainted
// under a frame drawn inverted on the screen.
#include <platform/user_headless.h>
#include <win/gdi.h>
#include <win/user.h>

#include <gtest/gtest.h>
#include <test_support/Xvfb.h>

// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>


#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Tests a window on a real X server, from painting to input. Proc paints a fixed two-coloured
// picture and stores clicks and characters in g_seen, while PumpUntil runs the message loop on the
// test's own thread, so nothing is painted or recorded unless the test pumps or updates. A second
// connection to the server captures the screen for comparison with the window's own rendering.
// Afterwards xdotool sends input from outside, and g_seen is emptied between clicking and typing
// so that each check counts from index 0.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> g_seen;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CHAR:
        g_seen.push_back(Seen{msg, wp, lp});
        return 0;
    // Reports the background as erased, since WM_PAINT covers the full 120 by 80 area itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all{0, 0, 120, 80};
        HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
        FillRect(dc, &all, red);
        // FillRect takes the brush as an argument and it is not selected into dc, so it can be
        // deleted as soon as the fill returns.
        DeleteObject(red);
        RECT inner{30, 20, 90, 60};
        HBRUSH blue = CreateSolidBrush(RGB(20, 40, 220));
        FillRect(dc, &inner, blue);
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// A window that takes the capture on the first mouse move over it, as a
// skinned button does for its hover look, and lets it go at the first move
// outside its client area.
std::vector<POINT> g_moves;

LRESULT CALLBACK HoverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MOUSEMOVE) {
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        g_moves.push_back(pt);
        RECT client;
        GetClientRect(hwnd, &client);
        if (GetCapture() != hwnd)
            SetCapture(hwnd);
        else if (!PtInRect(&client, pt))
            ReleaseCapture();
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Runs the message loop for a while, or until `done` holds.
template <typename Done>
bool PumpUntil(Done done, int ms = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last check, so that a condition which came true during the final sleep still counts.
    return done();
}

class X11Display : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running.
    void SetUp() override
    {
        if (lumo::test::StartXvfb().empty())
            GTEST_SKIP() << "Xvfb is not installed or did not start; the X11 display is not tested";
        if (!lumo::test::OnPath("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
    }

    // Waits for the command to end, with DISPLAY set for that command alone. The ASSERT leaves
    // only this helper: the calling test is marked as failed but goes on.
    void Run(const std::string& command)
    {
        std::string full = "DISPLAY=" + lumo::test::StartXvfb() + " " + command;
        ASSERT_EQ(std::system(full.c_str()), 0) << full;
    }
};

TEST_F(X11Display, ShapedWindowIsShownClickedTypedIntoAndCapturedAsRendered)
{
    ASSERT_FALSE(platform::headless::Active());
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "X11Probe";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindowEx(0, "X11Probe", "Probe window", WS_POPUP | WS_SYSMENU, 100, 100, 120, 80, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    // Corners cut off: two overlapping bands.
    HRGN shape = CreateRectRgn(10, 0, 110, 80);
    HRGN band = CreateRectRgn(0, 10, 120, 70);
    // The union lacks only the four 10 by 10 corners: (5, 5) is in neither band, (5, 20) is in the
    // wide one and (20, 5) in the tall one.
    CombineRgn(shape, shape, band, RGN_OR);
    DeleteObject(band);
    // From here the system owns shape, so only band is deleted by the test.
    SetWindowRgn(w, shape, FALSE);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    // The condition never holds, so this pumps for the full 500 ms and gives the server time to
    // show the window before the capture.
    PumpUntil([] { return false; }, 500);

    // The capture equals the rendering inside the region; the black root
    // shows outside it.
    Display* probe = XOpenDisplay(lumo::test::StartXvfb().c_str());
    ASSERT_TRUE(probe);
    // Captures the root window at the window's position and size, so pixel (x, y) of the shot
    // matches (x, y) of the rendering.
    XImage* shot = XGetImage(probe, DefaultRootWindow(probe), 100, 100, 120, 80, AllPlanes, ZPixmap);
    ASSERT_TRUE(shot);
    platform::Image rendered = platform::headless::WindowImage(w);
    ASSERT_EQ(rendered.width, 120);
    int mismatches = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            bool inside = (x >= 10 && x < 110) || (y >= 10 && y < 70);
            unsigned long want = inside ? rendered.At(x, y) : 0;
            if ((XGetPixel(shot, x, y) & 0xFFFFFF) != want)
                ++mismatches;
        }
    XDestroyImage(shot);
    EXPECT_EQ(mismatches, 0);
    // The point lies in the inner rectangle, and RGB(20, 40, 220) is 14, 28, DC in hexadecimal,
    // with red in the highest byte of the pixel.
    EXPECT_EQ(rendered.At(60, 40), 0x1428DCu);

    // The window carries its caption as its name.
    ::Window root_return, parent_return, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(probe, DefaultRootWindow(probe), &root_return, &parent_return, &children, &count);
    bool named = false;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(probe, children[i], &name) && name) {
            // The loop goes on after a match, so that every name fetched is also freed.
            named = named || std::string(name) == "Probe window";
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    XCloseDisplay(probe);
    EXPECT_TRUE(named);

    Run("xdotool mousemove 160 140 click 1");
    ASSERT_TRUE(PumpUntil([] { return g_seen.size() >= 2; }));
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // Screen point (160, 140) less the window origin (100, 100) is (60, 40) in client coordinates.
    EXPECT_EQ(g_seen[0].lParam, MAKELPARAM(60, 40));
    EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_LBUTTONUP));

    g_seen.clear();
    Run("xdotool type ab");
    ASSERT_TRUE(PumpUntil([] { return g_seen.size() >= 2; }));
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(g_seen[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(g_seen[1].wParam, static_cast<WPARAM>('b'));
    DestroyWindow(w);
}

// A drag frame is drawn inverted on the screen's device context and
// erased by inverting it again. A window that repaints under it meanwhile
// must keep the frame whole, or the erasing inverts the fresh pixels and
// leaves the frame's outline on the window.
TEST_F(X11Display, RepaintUnderAnInvertedScreenFrameLeavesNoTrace)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "X11Repaint";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindowEx(0, "X11Repaint", "Repaint", WS_POPUP, 500, 100, 120, 80, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_TRUE(w);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    PumpUntil([] { return false; }, 300);

    const auto invertFrame = [] {
        HDC screen = GetDC(nullptr);
        PatBlt(screen, 490, 130, 150, 3, DSTINVERT);
        ReleaseDC(nullptr, screen);
        PumpUntil([] { return false; }, 200);
    };
    invertFrame();
    InvalidateRect(w, nullptr, FALSE);
    PumpUntil([] { return false; }, 200);
    invertFrame();

    Display* probe = XOpenDisplay(lumo::test::StartXvfb().c_str());
    ASSERT_TRUE(probe);
    XImage* shot = XGetImage(probe, DefaultRootWindow(probe), 490, 100, 140, 80, AllPlanes, ZPixmap);
    ASSERT_TRUE(shot);
    platform::Image rendered = platform::headless::WindowImage(w);
    int mismatches = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 140; ++x) {
            const bool inside = x >= 10 && x < 130;
            const unsigned long want = inside ? rendered.At(x - 10, y) : 0;
            if ((XGetPixel(shot, x, y) & 0xFFFFFF) != want)
                ++mismatches;
        }
    XDestroyImage(shot);
    XCloseDisplay(probe);
    EXPECT_EQ(mismatches, 0);
    DestroyWindow(w);
}

TEST_F(X11Display, CaptureHolderSeesThePointerLeaveWithoutAButtonHeld)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = HoverProc;
    wc.lpszClassName = "X11Hover";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindowEx(0, "X11Hover", "Hover", WS_POPUP, 300, 300, 80, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    PumpUntil([] { return false; }, 300);

    Run("xdotool mousemove 320 310");
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == w; }));
    g_moves.clear();
    // No button is held, so X itself reports no move outside the window.
    Run("xdotool mousemove 700 600");
    ASSERT_TRUE(PumpUntil([] { return !g_moves.empty(); }));
    EXPECT_EQ(g_moves.back().x, 400);
    EXPECT_EQ(g_moves.back().y, 300);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(w);
}

} // namespace
