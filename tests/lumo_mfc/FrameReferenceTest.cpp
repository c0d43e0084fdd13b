// Screenshots of the shipped default skin's main window on the headless
// display, compared with reference images beside the tests: the Welcome page
// as the frame opens, the Install page after its tab is selected, with the
// Install button under the mouse, and a message box over the frame. The skin is the built one, with
// its DejaVu Sans font files, so the text is drawn with the skin's own font.
// Font rasterisers of different versions shade glyph edges a little
// differently, so the comparison allows small channel steps and a small share
// of pixels beyond them, counted only inside the frame's window region.
//
// tests/lumo_mfc/update-references.sh rewrites the references on purpose.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>
#include <platform/gdi_image.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Up to 8 steps per channel; at most 1 % of the frame's pixels beyond that.
lumo::test::ImageTolerance FrameTolerance(HWND hwnd, int width, int height)
{
    lumo::test::ImageTolerance tolerance{8, 0.01, {}};
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    const bool shaped = ::GetWindowRgn(hwnd, region) != ERROR;
    tolerance.mask.resize(static_cast<size_t>(width) * height, true);
    if (shaped)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                tolerance.mask[static_cast<size_t>(y) * width + x] = region.PtInRegion(x, y) != FALSE;
    return tolerance;
}

class FrameReference : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"reference"};
    std::unique_ptr<CLumoFrameWnd> frame = std::make_unique<CLumoFrameWnd>();

    void SetUp() override
    {
        lumo::test::ResetEngine();
        folder.CopyFrom(lumo::test::DefaultSkinFolder());
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
    }
    void TearDown() override
    {
        frame.reset();
        platform::headless::RunPending();
        lumo::test::ResetEngine();
    }

    // The screen under the frame's window rectangle, once every pending
    // paint has run, and whether it matches the reference.
    ::testing::AssertionResult Shot(const std::string& name) { return Shot(name, *frame); }
    ::testing::AssertionResult Shot(const std::string& name, CLumoFrameWnd& window)
    {
        platform::headless::RunPending();
        const platform::Image screen = platform::headless::ScreenImage();
        RECT r{};
        ::GetWindowRect(window.GetSafeHwnd(), &r);
        platform::Image shot;
        shot.width = r.right - r.left;
        shot.height = r.bottom - r.top;
        if (r.left < 0 || r.top < 0 || r.right > screen.width || r.bottom > screen.height || shot.width <= 0 ||
            shot.height <= 0)
            return ::testing::AssertionFailure() << name << ": the frame is not on the screen";
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                shot.pixels.push_back(screen.At(x, y));
        return lumo::test::MatchesReference(name, shot,
                                            FrameTolerance(window.GetSafeHwnd(), shot.width, shot.height));
    }
};

TEST_F(FrameReference, WelcomePageAsTheFrameOpens)
{
    EXPECT_TRUE(Shot("frame-welcome"));
}

TEST_F(FrameReference, InstallPageAfterTheTabSwitches)
{
    // Selecting the Install tab switches the content row it names.
    auto* tabs = dynamic_cast<CLumoSheetBtnsSimpleWnd*>(frame->FindByIdent(400));
    ASSERT_TRUE(tabs);
    tabs->SelectTab(1);
    EXPECT_TRUE(Shot("frame-install"));
}

// The message box over the main window with a message of the installer:
// an empty first row, then the text; and the Install button under the mouse.
TEST_F(FrameReference, MessageBoxAndAHoveredButton)
{
    CLumoAttentionBoxWnd box;
    box.m_strText = "\n\nInsufficient disk space.\n500 MBs of free space are required.";
    ASSERT_TRUE(box.LoadSkin("AttentionBoxMessage"));
    box.ShowWindows(SW_SHOW);
    EXPECT_TRUE(Shot("box-message", box));
    box.SendMessage(WM_CLOSE);
    platform::headless::RunPending();

    static_cast<CLumoSheetBtnsSimpleWnd*>(frame->FindByIdent(400))->SelectTab(1);
    CLumoWnd* install = frame->FindByIdent(1503);
    ASSERT_TRUE(install);
    POINT middle{40, 10};
    ::ClientToScreen(install->m_hWnd, &middle);
    platform::headless::MoveMouse(middle.x, middle.y);
    EXPECT_TRUE(Shot("frame-install-hover"));
    platform::headless::MoveMouse(0, 0);
}

} // namespace
