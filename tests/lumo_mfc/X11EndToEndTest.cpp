// The default skin on a real X server (Xvfb), driven from outside with
// xdotool: the frame appears centred, a drag on its caption's picture moves
// it, F9 maximises it, and a message box over it closes with a click on
// its Ok button. Skipped with a message when Xvfb or xdotool is
// missing.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>
#include <test_support/Xvfb.h>


#include <chrono>
#include <memory>
#include <string>
#include <thread>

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

} // namespace
