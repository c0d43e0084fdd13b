// The direct3D window on the headless display: what another renderer draws
// into it survives the frame's repaints (the engine neither paints nor
// erases it), and its mouse input is reported and drags the frame.
#include "ClickTestSupport.h"

#include <lumo_mfc/CLumoDirect3DWnd.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace headless = platform::headless;

namespace {

class Direct3DTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"direct3d"};
    std::unique_ptr<lumo::test::RecordingFrame> frame = std::make_unique<lumo::test::RecordingFrame>();
    CLumoWnd* view = nullptr;

    void SetUp() override
    {
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
        lumo::test::WriteMiniSkin(folder, "VIEW",
                                  "[VIEW]\nwnd_type=direct3D\nwnd_ident=60\nwnd_pos=20 20\nwnd_size=100 50\n"
                                  "face01_size=1 1\nface01_pos=5 5\n");
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        headless::RunPending();
        view = frame->FindByIdent(60);
        ASSERT_TRUE(dynamic_cast<CLumoDirect3DWnd*>(view));
    }
    void TearDown() override
    {
        headless::ReleaseButton(0);
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
    }
    DWORD Pixel(int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(view->m_hWnd, &p);
        return headless::ScreenPixel(p.x, p.y);
    }
};

TEST_F(Direct3DTest, WhatARendererDrawsSurvivesTheFramesRepaints)
{
    {
        CClientDC dc(view);
        dc.FillSolidRect(0, 0, 100, 50, RGB(200, 30, 40));
        dc.FillSolidRect(40, 20, 10, 10, RGB(20, 200, 40));
    }
    frame->Invalidate(TRUE);
    view->Invalidate(TRUE);
    headless::RunPending();
    EXPECT_EQ(Pixel(2, 2), 0xC81E28u);
    EXPECT_EQ(Pixel(45, 25), 0x14C828u);
    EXPECT_EQ(Pixel(99, 49), 0xC81E28u);
}

TEST_F(Direct3DTest, ReportsItsMouseAndDragsTheFrame)
{
    RECT before{};
    ::GetWindowRect(frame->m_hWnd, &before);
    POINT p{50, 25};
    ::ClientToScreen(view->m_hWnd, &p);
    headless::MoveMouse(p.x, p.y);
    headless::RunPending();
    headless::PressButton(0);
    headless::RunPending();
    headless::MoveMouse(p.x + 30, p.y + 20);
    headless::RunPending();
    headless::ReleaseButton(0);
    headless::RunPending();
    RECT after{};
    ::GetWindowRect(frame->m_hWnd, &after);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    // The press hands the mouse to the frame's moving: the rest is the
    // frame's own.
    const std::vector<lumo::test::Note> expected = {{WM_MOUSEMOVE, 60}, {WM_LBUTTONDOWN, 60}};
    EXPECT_EQ(frame->notes, expected);
}

} // namespace
