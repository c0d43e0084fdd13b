// The frame window on the headless display: moving by dragging a picture,
// sizing at the border with the minimum size, the show-state keys and the
// double click, background painting, and the tab stops with their marker.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoTabstopWnd.h>
#include <lumo_mfc/CPicture.h>
#include <platform/user_headless.h>
#include <test_support/HostFiles.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <tuple>

namespace headless = platform::headless;

namespace {

using Rect = std::tuple<LONG, LONG, LONG, LONG>;
Rect R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
Rect WindowRect(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return R(r);
}

class FrameTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"frame"};
    std::unique_ptr<CLumoFrameWnd> frame = std::make_unique<CLumoFrameWnd>();

    void SetUp() override
    {
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
    }
    void TearDown() override
    {
        headless::ReleaseButton(0);
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
    }
    // The mini skin with the given frame children and templates, shown.
    void Show(const std::string& childs, const std::string& templates, const std::string& frameKeys = "")
    {
        lumo::test::WriteMiniSkin(folder, childs, templates, frameKeys);
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        headless::RunPending();
    }
    CLumoWnd* Wnd(int ident) { return frame->FindByIdent(ident); }
    // Screen point of a window's client point.
    POINT Screen(CLumoWnd* wnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(wnd->m_hWnd, &p);
        return p;
    }
    void Drag(POINT from, int dx, int dy)
    {
        headless::MoveMouse(from.x, from.y);
        headless::PressButton(0);
        headless::RunPending();
        headless::MoveMouse(from.x + dx, from.y + dy);
        headless::RunPending();
        headless::ReleaseButton(0);
        headless::RunPending();
    }
};

const char* const kPictures = "[PIC]\nwnd_type=static\nwnd_ident=10\nwnd_pos=20 20\nwnd_size=40 30\n"
                              "face01_size=4 4\nface01_pos=8 8\n"
                              "[LABEL]\nwnd_type=static_text\nwnd_ident=11\nwnd_pos=80 20\nwnd_size=40 30\n"
                              "text_coll_style=1\ntext_default_text=\"\"\n";

TEST_F(FrameTest, DraggingAPictureMovesTheFrameAndALabelDoesNot)
{
    Show("PIC LABEL", kPictures);
    const Rect start = WindowRect(frame->m_hWnd);
    EXPECT_EQ(start, Rect(412, 319, 612, 419)); // centred in the 1024 x 738 work area
    Drag(Screen(Wnd(10), 5, 5), 30, 15);
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(442, 334, 642, 434));
    EXPECT_EQ(R(frame->m_rect), Rect(442, 334, 642, 434));
    // Children keep their client-coordinate rectangles.
    EXPECT_EQ(R(Wnd(10)->m_rect), Rect(20, 20, 60, 50));
    Drag(Screen(Wnd(11), 5, 5), 30, 15);
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(442, 334, 642, 434));
}

TEST_F(FrameTest, SizingKeepsTheMinimumAndPutsTheCursorBackOnTheEdge)
{
    Show("PIC", kPictures);
    ASSERT_EQ(frame->m_nMinWidth, 200);
    // Right border, 3 pixels inside: the west-east arrow while hovering.
    POINT edge{612 - 3, 369};
    headless::MoveMouse(edge.x, edge.y);
    headless::RunPending();
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEWE));
    // Narrower than the minimum: nothing changes, the cursor returns to the
    // right edge, where it grabbed it.
    headless::PressButton(0);
    headless::RunPending();
    headless::MoveMouse(edge.x - 50, edge.y);
    headless::RunPending();
    POINT cursor{};
    ::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, edge.x);
    EXPECT_EQ(cursor.y, edge.y);
    EXPECT_EQ(R(frame->m_rect), Rect(412, 319, 612, 419));
    // Wider: the layout follows at once, the real windows on release.
    headless::MoveMouse(edge.x + 40, edge.y + 1);
    headless::RunPending();
    EXPECT_EQ(R(frame->m_rect), Rect(412, 319, 652, 419));
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(412, 319, 612, 419));
    headless::ReleaseButton(0);
    headless::RunPending();
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(412, 319, 652, 419));
    EXPECT_EQ(::GetCapture(), nullptr);
    // The stretchable band lets the bottom border move down, not above the
    // minimum height.
    Drag(POINT{500, 419 - 2}, 0, 25);
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(412, 319, 652, 444));
    Drag(POINT{500, 444 - 2}, 0, -60);
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(412, 319, 652, 419));
}

// The cursor at the ends of the int range: a moved frame stops at the end
// of the range with its size, a sized one grows to at most
// kLumoMaxCoordinate a side and keeps its minimum.
TEST_F(FrameTest, DragsToTheEndsOfTheIntRange)
{
    struct Case {
        const char* what;
        POINT grab, to;
        Rect want;
        POINT cursor;  // where the cursor ends, when held back at the minimum
    };
    const Case cases[] = {
        {"moved to the far corner", {437, 344}, {INT_MAX, INT_MAX}, {INT_MAX - 200, INT_MAX - 100, INT_MAX, INT_MAX},
         {INT_MAX, INT_MAX}},
        {"moved to the near corner", {437, 344}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN + 200, INT_MIN + 100},
         {INT_MIN, INT_MIN}},
        {"right edge far right", {609, 369}, {INT_MAX, 369}, {412, 319, 412 + kLumoMaxCoordinate, 419}, {INT_MAX, 369}},
        {"left edge far left", {414, 369}, {INT_MIN, 369}, {612 - kLumoMaxCoordinate, 319, 612, 419}, {INT_MIN, 369}},
        {"bottom edge far down", {500, 417}, {500, INT_MAX}, {412, 319, 612, 319 + kLumoMaxCoordinate}, {500, INT_MAX}},
        {"right edge far left", {609, 369}, {INT_MIN, 369}, {412, 319, 612, 419}, {609, 369}},
    };
    for (const Case& c : cases) {
        Show("PIC", kPictures);
        ASSERT_EQ(WindowRect(frame->m_hWnd), Rect(412, 319, 612, 419)) << c.what;
        headless::MoveMouse(c.grab.x, c.grab.y);
        headless::PressButton(0);
        headless::RunPending();
        headless::MoveMouse(c.to.x, c.to.y);
        headless::RunPending();
        POINT cursor{};
        ::GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, c.cursor.x) << c.what;
        EXPECT_EQ(cursor.y, c.cursor.y) << c.what;
        headless::ReleaseButton(0);
        headless::RunPending();
        EXPECT_EQ(R(frame->m_rect), c.want) << c.what;
        EXPECT_EQ(WindowRect(frame->m_hWnd), c.want) << c.what;
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
        frame = std::make_unique<CLumoFrameWnd>();
    }
}

TEST_F(FrameTest, WithoutAStretchableRowTheHeightIsFixed)
{
    lumo::test::WriteMiniSkin(folder, "PIC", kPictures);
    // Make the band a fixed row.
    std::string ini = lumo::test::ReadAll(folder.Host("face.ini"));
    ini.replace(ini.find("wnd_stretchable=1"), 17, "wnd_stretchable=0");
    folder.Put("face.ini", ini);
    ASSERT_TRUE(frame->LoadSkin("face"));
    frame->ShowWindows(SW_SHOW);
    headless::RunPending();
    EXPECT_FALSE(frame->m_dwFlags & LUMO_WF_VRESIZABLE);
    Drag(POINT{500, 419 - 2}, 0, 25);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(412, 319, 612, 419));
}

TEST_F(FrameTest, ShowStateKeysAndDoubleClick)
{
    Show("PIC", kPictures);
    CLumoWnd* pic = Wnd(10);
    pic->SetFocus();
    headless::Key(VK_F9);
    headless::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);
    EXPECT_EQ(WindowRect(frame->m_hWnd), Rect(0, 0, 1024, 738));
    headless::Key(VK_F9);
    headless::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);
    EXPECT_EQ(WindowRect(frame->m_hWnd), R(frame->m_rcNormal));

    // With the focus on the frame itself, F9 acts once, not twice.
    frame->SetFocus();
    headless::Key(VK_F9);
    headless::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);

    // Minimised from maximised and restored from the taskbar: maximised.
    headless::Key(VK_F8);
    headless::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MINIMIZED_MAX);
    EXPECT_TRUE(::IsIconic(frame->m_hWnd));
    headless::RestoreFromTaskbar(frame->m_hWnd);
    headless::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);

    // A double click on a picture restores.
    POINT p = Screen(Wnd(10), 3, 3);
    headless::Click(p.x, p.y);
    headless::Click(p.x, p.y);
    headless::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);

    // F10 closes: the tree is destroyed, the frame object stays.
    Wnd(10)->SetFocus();
    headless::Key(VK_F10);
    headless::RunPending();
    EXPECT_FALSE(frame->m_hWnd);
    EXPECT_TRUE(frame->m_childs.empty());
    EXPECT_EQ(CLumoFrameWnd::GetMainFrame(), nullptr);
}

TEST_F(FrameTest, BackgroundIsPaintedOnlyWhereNoWindowLies)
{
    // HOLE has no face, so what the frame does not paint stays as it was;
    // its region covers only its top-left 10 x 10 pixels.
    Show("PIC HOLE", std::string(kPictures) +
                         "[HOLE]\nwnd_type=static\nwnd_ident=12\nwnd_pos=100 10\nwnd_size=40 30\n"
                         "wnd_region_rects=0 0 10 10\n");
    platform::Image image = headless::WindowImage(frame->m_hWnd);
    ASSERT_EQ(image.width, 200);
    const DWORD background = 0x0A141E; // face bitmap pixel (0, 0)
    EXPECT_EQ(image.At(5, 5), background);
    EXPECT_EQ(image.At(199, 99), background);
    EXPECT_EQ(image.At(135, 35), background); // inside HOLE's rectangle, outside its region
    EXPECT_NE(image.At(105, 15), background); // inside HOLE's region
    const COLORREF face = lumo::test::MiniPixel(8, 8); // PIC, stretched from one 4 x 4 face
    EXPECT_EQ(image.At(21, 21), static_cast<DWORD>(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)));
}

TEST_F(FrameTest, LoadSkinFailsAtEachMissingPiece)
{
    const std::string bmp = lumo::test::MakeBmp(4, 4, 24, [](int, int) { return RGB(1, 2, 3); });
    const std::string tree = "[FRAME_WND]\nwnd_rect=0 0 50 50\nwnd_childs=A\n[A]\nwnd_type=static_group\n";
    struct Case {
        const char* what;
        std::string ini;
        bool bitmap;
    } cases[] = {
        {"no template file", "", false},
        {"no FACE_BITMAP", tree, true},
        {"bitmap that does not load", "[FACE_BITMAP]\nface01=missing.bmp\n" + tree, true},
        {"default without a main frame", "[FACE_BITMAP]\nface01=default\n" + tree, true},
        {"no wnd_rect", "[FACE_BITMAP]\nface01=f.bmp\n[FRAME_WND]\nwnd_childs=A\n[A]\nwnd_type=static_group\n", true},
        {"a child that cannot be built", "[FACE_BITMAP]\nface01=f.bmp\n[FRAME_WND]\nwnd_rect=0 0 50 50\nwnd_childs=B\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lumo::test::SkinFolder skin("loadfail");
        if (!c.ini.empty())
            skin.Put("face.ini", c.ini);
        if (c.bitmap)
            skin.Put("f.bmp", bmp);
        CLumoFrameWnd failing;
        EXPECT_FALSE(failing.LoadSkin("face"));
        EXPECT_FALSE(failing.m_hWnd);
        EXPECT_EQ(CLumoFrameWnd::GetMainFrame(), nullptr);
        lumo::test::ResetEngine();
    }
    // The companion variables file is made when it is missing.
    lumo::test::SkinFolder skin("loadok");
    skin.Put("face.ini", "[FACE_BITMAP]\nface01=f.bmp\n" + tree);
    skin.Put("f.bmp", bmp);
    CLumoFrameWnd loaded;
    EXPECT_TRUE(loaded.LoadSkin("face"));
    EXPECT_TRUE(std::filesystem::exists(skin.Host("face_vars.ini")));
    EXPECT_EQ(CLumoFrameWnd::GetMainFrame(), &loaded);
}

// The default face bitmap (icons draw from it) is the first one loaded; a
// frame that owned it takes it along when it goes, also after a failed load,
// and the next frame's bitmap becomes the default.
TEST_F(FrameTest, TheDefaultFaceBitmapGoesWithTheFrameThatOwnsIt)
{
    lumo::test::WriteMiniSkin(folder, "", "");
    {
        CLumoFrameWnd first;
        ASSERT_TRUE(first.LoadSkin("face"));
        EXPECT_EQ(CPicture::GetDefault(), first.m_pFaceBitmap.get());
    }
    EXPECT_EQ(CPicture::GetDefault(), nullptr);
    {
        lumo::test::SkinFolder broken("nowndrect");
        broken.Put("face.ini", "[FACE_BITMAP]\nface01=f.bmp\n[FRAME_WND]\nwnd_childs=\n");
        broken.Put("f.bmp", lumo::test::MakeBmp(4, 4, 24, [](int, int) { return RGB(1, 2, 3); }));
        CLumoFrameWnd failing;
        EXPECT_FALSE(failing.LoadSkin("face"));
    }
    EXPECT_EQ(CPicture::GetDefault(), nullptr);
    CLumoPaths::SetDataFolder(folder.Dir().c_str());
    ASSERT_TRUE(frame->LoadSkin("face"));
    EXPECT_EQ(CPicture::GetDefault(), frame->m_pFaceBitmap.get());
}

TEST_F(FrameTest, ClosingTheMainFrameEndsAModalLoopOfAnotherFrame)
{
    Show("PIC", kPictures);
    folder.Put("box.ini", "[FACE_BITMAP]\nface01=default\n[FRAME_WND]\nwnd_rect=0 0 80 40\nwnd_childs=R\n"
                          "[R]\nwnd_type=row\nwnd_stretchable=0\nwnd_mini_height=40\nwnd_normal_height=40\n"
                          "wnd_minimized=0\n");
    CLumoFrameWnd box;
    ASSERT_TRUE(box.LoadSkin("box"));
    EXPECT_EQ(box.m_pFaceBitmap, frame->m_pFaceBitmap);
    EXPECT_EQ(CLumoFrameWnd::GetFrames().size(), 2u);
    box.ShowWindows(SW_SHOW);
    bool closed = false;
    headless::SetIdleHook([&] {
        if (!closed) {
            closed = true;
            frame->PostMessage(WM_CLOSE);
        }
    });
    box.RunModalLoop();
    headless::SetIdleHook(nullptr);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(CLumoFrameWnd::GetFrames().empty());
    EXPECT_FALSE(frame->m_hWnd);
}

// Tab stops: E1 and E3 (static windows marked as stops), PIC is not one.
const char* const kStops = "[E1]\nwnd_type=static\nwnd_ident=21\nwnd_pos=100 50\nwnd_size=20 10\nwnd_tabstop=1\n"
                           "[E3]\nwnd_type=static\nwnd_ident=23\nwnd_pos=130 50\nwnd_size=20 10\nwnd_tabstop=1\n";

TEST_F(FrameTest, TabCyclesThroughTheStopsWithTheMarker)
{
    Show("PIC E1 E3", std::string(kPictures) + kStops);
    // Activation put the focus on the first stop.
    EXPECT_EQ(::GetFocus(), Wnd(21)->m_hWnd);
    // Focus on a window that is not a stop: TAB goes to the first stop.
    Wnd(10)->SetFocus();
    headless::KeyDown(VK_TAB);
    headless::RunPending();
    ASSERT_TRUE(frame->m_pTabMarker);
    EXPECT_EQ(frame->m_pTabMarker->m_pFocusWnd, Wnd(21));
    EXPECT_EQ(::GetFocus(), frame->m_pTabMarker->m_hWnd); // the marker holds the focus
    // Held: each repeat moves on, wrapping from the last to the first.
    headless::KeyDown(VK_TAB);
    headless::RunPending();
    EXPECT_EQ(frame->m_pTabMarker->m_pFocusWnd, Wnd(23));
    headless::KeyDown(VK_TAB);
    headless::RunPending();
    EXPECT_EQ(frame->m_pTabMarker->m_pFocusWnd, Wnd(21));
    const HWND marker = frame->m_pTabMarker->m_hWnd;
    // Released: the marker goes, the focus stays on the stop TAB reached.
    headless::KeyUp(VK_TAB);
    headless::RunPending();
    EXPECT_EQ(frame->m_pTabMarker, nullptr);
    EXPECT_FALSE(::IsWindow(marker));
    EXPECT_EQ(::GetFocus(), Wnd(21)->m_hWnd);
}

TEST_F(FrameTest, MarkerSitsSixPixelsAboveAndLeftOfTheStop)
{
    Show("E1 E3", kStops);
    // Put E1 at screen (400, 300).
    ::MoveWindow(frame->m_hWnd, 300, 250, 200, 100, TRUE);
    ::SetRect(&frame->m_rect, 300, 250, 500, 350);
    Wnd(23)->SetFocus();
    headless::KeyDown(VK_TAB);
    headless::RunPending();
    ASSERT_TRUE(frame->m_pTabMarker);
    EXPECT_EQ(WindowRect(Wnd(21)->m_hWnd), Rect(400, 300, 420, 310));
    EXPECT_EQ(WindowRect(frame->m_pTabMarker->m_hWnd), Rect(394, 294, 408, 308));
    headless::KeyUp(VK_TAB);
    headless::RunPending();
}

TEST_F(FrameTest, WithoutStopsTabDoesNothing)
{
    Show("PIC", kPictures);
    Wnd(10)->SetFocus();
    headless::KeyDown(VK_TAB);
    headless::RunPending();
    EXPECT_EQ(frame->m_pTabMarker, nullptr);
    EXPECT_EQ(::GetFocus(), Wnd(10)->m_hWnd);
    headless::KeyUp(VK_TAB);
    headless::RunPending();
}

} // namespace
