// The default skin on a real X server (Xvfb), driven from outside with
// xdotool: the frame appears centred, a drag on its caption's picture moves
// it, F9 maximises it, F8 minimises it only where a window manager does (a
// bare server leaves it as it is and working), and a message box over it
// closes with a click on its Ok button. Skipped with a message when Xvfb or xdotool is
// missing.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>
#include <test_support/Xvfb.h>


#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Whether the X server shows the window (mapped and viewable).
bool Viewable(HWND hwnd)
{
    Display* display = XOpenDisplay(lumo::test::StartXvfb().c_str());
    if (!display)
        return false;
    bool viewable = false;
    const std::string name = [&] {
        char text[256] = {};
        ::GetWindowText(hwnd, text, sizeof text);
        return std::string(text);
    }();
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // The frame may be the root's child or, under a window manager, its
    // grandchild.
    std::vector<::Window> pending{DefaultRootWindow(display)};
    for (int depth = 0; depth < 3 && !viewable; ++depth) {
        std::vector<::Window> next;
        for (::Window w : pending) {
            if (!XQueryTree(display, w, &root, &parent, &children, &count))
                continue;
            for (unsigned i = 0; i < count; ++i) {
                char* title = nullptr;
                if (XFetchName(display, children[i], &title) && title) {
                    if (name == title) {
                        XWindowAttributes attributes{};
                        XGetWindowAttributes(display, children[i], &attributes);
                        viewable = attributes.map_state == IsViewable;
                    }
                    XFree(title);
                }
                next.push_back(children[i]);
            }
            if (children)
                XFree(children);
        }
        pending = next;
    }
    XCloseDisplay(display);
    return viewable;
}

template <typename Done>
bool PumpUntil(Done done, int ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end)
        Pump(20);
    return done();
}

class X11EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        using lumo::test::OnPath;
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed; the skin is not tested on X11";
        if (lumo::test::StartXvfb().empty())
            GTEST_SKIP() << "Xvfb did not start; the skin is not tested on X11";
    }
    void Xdotool(const std::string& args)
    {
        const std::string command = "DISPLAY=" + lumo::test::StartXvfb() + " xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(X11EndToEnd, ShippedFrameIsDraggedByItsTitleAndMaximisedWithF9)
{
    ASSERT_FALSE(platform::headless::Active());
    lumo::test::ResetEngine();
    lumo::test::SkinFolder folder("x11skin");
    folder.CopyFrom(lumo::test::DefaultSkinFolder());
    auto frame = std::make_unique<CLumoFrameWnd>();
    ASSERT_TRUE(frame->LoadSkin("face"));
    frame->ShowWindows(SW_SHOW);
    Pump(400);
    RECT start{};
    ::GetWindowRect(frame->m_hWnd, &start);
    EXPECT_EQ(start.right - start.left, 340);
    EXPECT_EQ(start.bottom - start.top, 181);

    // The caption's picture, text included, lies at (113..250, 7..25) of
    // the frame: the whole title band drags.
    const int x = start.left + 180, y = start.top + 14;
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    Pump(200);
    Xdotool("mousemove " + std::to_string(x + 40) + " " + std::to_string(y + 20));
    Pump(200);
    Xdotool("mouseup 1");
    Pump(300);
    RECT moved{};
    ::GetWindowRect(frame->m_hWnd, &moved);
    EXPECT_EQ(moved.left, start.left + 40);
    EXPECT_EQ(moved.top, start.top + 20);
    EXPECT_EQ(frame->m_rect.left, moved.left);

    Xdotool("key F9");
    Pump(400);
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);
    RECT work{};
    ASSERT_TRUE(CLumoFrameWnd::GetWorkArea(work));
    EXPECT_EQ(frame->m_rect.right - frame->m_rect.left, work.right - work.left);

    frame.reset();
    Pump(100);
}

// Without a window manager nothing unmaps a window: F8 leaves the frame as
// it is, visible, answering the mouse and F9.
TEST_F(X11EndToEnd, F8OnABareServerLeavesTheFrameWorking)
{
    lumo::test::ResetEngine();
    lumo::test::SkinFolder folder("x11f8");
    folder.CopyFrom(lumo::test::DefaultSkinFolder());
    auto frame = std::make_unique<CLumoFrameWnd>();
    ASSERT_TRUE(frame->LoadSkin("face"));
    frame->ShowWindows(SW_SHOW);
    Pump(400);
    Xdotool("key F8");
    Pump(400);
    EXPECT_FALSE(::IsIconic(frame->m_hWnd));
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);
    EXPECT_TRUE(Viewable(frame->m_hWnd));
    Xdotool("key F9");
    Pump(400);
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);
    frame.reset();
    Pump(100);
}

// A message box opened from the frame runs modally on the X server until a
// click on its Ok button, sent from outside, closes it; the frame stays.
TEST_F(X11EndToEnd, MessageBoxClosesWithAClickOnOk)
{
    lumo::test::ResetEngine();
    lumo::test::SkinFolder folder("x11box");
    folder.CopyFrom(lumo::test::DefaultSkinFolder());
    auto frame = std::make_unique<CLumoFrameWnd>();
    ASSERT_TRUE(frame->LoadSkin("face"));
    frame->ShowWindows(SW_SHOW);
    Pump(300);

    // The Ok button lies centred in the 24-pixel button band above the
    // box's 7-pixel bottom edge: (125, 179) of the 250 x 198 box.
    const std::string display = lumo::test::StartXvfb();
    std::thread clicker([display] {
        const std::string command = "DISPLAY=" + display +
                                    " xdotool search --sync --name '^Attention$' sleep 0.3 mousemove --window %1 125 "
                                    "179 sleep 0.2 click 1 >/dev/null 2>&1";
        std::system(command.c_str());
    });
    // Should the click never arrive, the box is closed after a while.
    static bool s_timedOut = false;
    s_timedOut = false;
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 15000, [](HWND, UINT, UINT_PTR, DWORD) {
        s_timedOut = true;
        if (CLumoFrameWnd::GetFrames().size() > 1)
            CLumoFrameWnd::GetFrames()[1]->PostMessage(WM_CLOSE);
    });
    CLumoAttentionBoxWnd box;
    const BOOL shown = box.Show("\n\nThe installation was successful.", "InfoBoxMessage");
    ::KillTimer(nullptr, guard);
    clicker.join();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(s_timedOut) << "the click on Ok did not close the box";
    EXPECT_EQ(CLumoFrameWnd::GetFrames().size(), 1u);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    frame.reset();
    Pump(100);
}

// Under a window manager (twm) F8 minimises the frame when the manager
// unmaps it, and mapping it again restores it. Runs last: the manager stays
// on the server for the rest of the process otherwise.
TEST_F(X11EndToEnd, F8UnderAWindowManagerMinimisesAndTheFrameComesBack)
{
    if (!lumo::test::OnPath("twm"))
        GTEST_SKIP() << "twm is not installed; minimising under a window manager is not tested";
    const std::filesystem::path rc = lumo::test::SkinFolder("twmrc").Host("");
    // Placed where the program asks, without a title, with the server's
    // built-in font (Xvfb has no other).
    std::ofstream(rc / "twmrc") << "RandomPlacement\nUsePPosition \"on\"\nNoTitle\n"
                                   "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                                   "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n";
    const pid_t manager = ::fork();
    ASSERT_GE(manager, 0);
    if (manager == 0) {
        ::setenv("DISPLAY", lumo::test::StartXvfb().c_str(), 1);
        ::setenv("LC_ALL", "C", 1);
        std::freopen("/dev/null", "w", stderr);
        const std::string config = (rc / "twmrc").string();
        ::execlp("twm", "twm", "-f", config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // twm announces itself nowhere a client can ask; it is given a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_EQ(::waitpid(manager, nullptr, WNOHANG), 0) << "twm did not start";

    lumo::test::ResetEngine();
    lumo::test::SkinFolder folder("x11twm");
    folder.CopyFrom(lumo::test::DefaultSkinFolder());
    auto frame = std::make_unique<CLumoFrameWnd>();
    ASSERT_TRUE(frame->LoadSkin("face"));
    frame->ShowWindows(SW_SHOW);
    EXPECT_TRUE(PumpUntil([&] { return Viewable(frame->m_hWnd); }));
    frame->SetShowState(LUMO_SS_MINIMIZED);
    EXPECT_TRUE(PumpUntil([&] { return ::IsIconic(frame->m_hWnd) != FALSE; })) << "twm did not minimise the frame";
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MINIMIZED);
    EXPECT_FALSE(Viewable(frame->m_hWnd));

    char title[256] = {};
    ::GetWindowText(frame->m_hWnd, title, sizeof title);
    Xdotool("search --name '^" + std::string(title) + "$' windowmap");
    EXPECT_TRUE(PumpUntil([&] { return !::IsIconic(frame->m_hWnd); })) << "the frame did not come back";
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);
    EXPECT_TRUE(Viewable(frame->m_hWnd));
    frame.reset();
    Pump(100);
    ::kill(manager, SIGTERM);
    ::waitpid(manager, nullptr, 0);
}

} // namespace
