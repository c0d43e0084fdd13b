// Static windows: the painting rule (a face stretched over the window),
// stretch placement without position keys, static_text over its first
// face, and static_anim stepping through its faces on the virtual clock.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoStaticAnimWnd.h>
#include <platform/user_headless.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>

namespace headless = platform::headless;

namespace {

// A COLORREF keeps red in its lowest byte, while the window image is compared as 0xRRGGBB, so red
// and blue change places: RGB(10, 20, 30) is 0x1E140A as a COLORREF and comes out as 0x0A141E.
DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); }

class StaticTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"static"};
    std::unique_ptr<CLumoFrameWnd> frame = std::make_unique<CLumoFrameWnd>();

    void SetUp() override
    {
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
    }
    void TearDown() override
    {
        // The frame goes first, while the engine state it was built on is still there; the
        // messages its destruction leaves behind are then run before the engine is reset for the
        // next test.
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
    }
    void Show(const std::string& childs, const std::string& templates)
    {
        lumo::test::WriteMiniSkin(folder, childs, templates);
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        // Showing only queues work; running it here means the image is painted by the time a test
        // calls Pixel.
        headless::RunPending();
    }
    // Coordinates are the frame's, not a child's: the first pixel of a child at wnd_pos=10 10 is
    // read as (10, 10).
    DWORD Pixel(int x, int y) { return headless::WindowImage(frame->m_hWnd).At(x, y); }
};

TEST_F(StaticTest, FacesStretchOverTheWindowAndStretchFillsItsParent)
{
    // BORDER: a 1 x 7 face column widened to 150 pixels. FILL: a stretch
    // window without position keys inside a group at (10, 60, 59, 89).
    Show("BORDER GROUP", "[BORDER]\nwnd_type=static\nwnd_pos=10 10\nwnd_size=150 7\nface01_size=1 7\nface01_pos=5 3\n"
                         "[GROUP]\nwnd_type=static_group\nwnd_top=60\nwnd_left=10\nwnd_right=59\nwnd_bottom=89\n"
                         "wnd_childs=FILL\n"
                         "[FILL]\nwnd_type=stretch\nwnd_ident=31\nface01_size=2 2\nface01_pos=20 20\n");
    // The window covers x 10 to 159, so these are its first, a middle and its last column. All
    // must show source column 5. The heights are equal, so row y comes straight from source row 3
    // + y.
    for (int x : {10, 80, 159})
        for (int y = 0; y < 7; ++y)
            ASSERT_EQ(Pixel(x, 10 + y), Rgb(lumo::test::MiniPixel(5, 3 + y))) << x << "," << y;
    EXPECT_EQ(Pixel(160, 10), 0x0A141Eu); // background beside it
    CLumoWnd* fill = frame->FindByIdent(31);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->m_rect.left, 10);
    EXPECT_EQ(fill->m_rect.top, 60);
    EXPECT_EQ(fill->m_rect.right, 59);
    EXPECT_EQ(fill->m_rect.bottom, 89);
    // Right and bottom are exclusive, which makes (58, 88) the last pixel inside. In a 2 x 2 face
    // stretched over 49 x 29 pixels it falls in the second column and row: 20 + 1 = 21 both ways.
    EXPECT_EQ(Pixel(58, 88), Rgb(lumo::test::MiniPixel(21, 21)));
}

TEST_F(StaticTest, TextIsDrawnOverTheFirstFace)
{
    // face_active=2 does not change the face under the text; an empty
    // quoted text still draws the face.
    Show("TEXT", "[TEXT]\nwnd_type=static_text\nwnd_pos=10 10\nwnd_size=20 10\ntext_coll_style=1\n"
                 "text_default_text=\"\"\nface01_size=1 1\nface01_pos=30 4\nface02_size=1 1\nface02_pos=2 2\n"
                 "face_active=2\n");
    // The face is one pixel stretched over the whole window, so any point inside would do; face02
    // would give the colour of (2, 2) instead.
    EXPECT_EQ(Pixel(15, 15), Rgb(lumo::test::MiniPixel(30, 4)));
}

TEST_F(StaticTest, RequiredKeysOfTheStaticTypes)
{
    lumo::test::WriteMiniSkin(folder, "", "");
    // NOTEXT leaves the text key out altogether, which differs from the empty quoted text accepted
    // in the test above. STRETCH has neither position nor size and must still be created.
    folder.Put("t.ini", "[NOSTYLE]\nwnd_type=static_text\nwnd_pos=0 0\nwnd_size=1 1\ntext_default_text=a\n"
                        "[NOTEXT]\nwnd_type=static_text\nwnd_pos=0 0\nwnd_size=1 1\ntext_coll_style=1\n"
                        "[NOLATENCY]\nwnd_type=static_anim\nwnd_pos=0 0\nwnd_size=1 1\n"
                        "[NOPOS]\nwnd_type=static\n[NOSIZE]\nwnd_type=static\nwnd_pos=0 0\n"
                        "[STRETCH]\nwnd_type=stretch\n");
    CLumoIni ini;
    ini.Load(folder.Path("t.ini").c_str());
    CLumoWnd holder;
    for (const char* name : {"NOSTYLE", "NOTEXT", "NOLATENCY", "NOPOS", "NOSIZE"})
        EXPECT_THROW(holder.CreateCoreFromTemplate(&ini, name), Exception) << name;
    EXPECT_TRUE(holder.CreateCoreFromTemplate(&ini, "STRETCH"));
}

TEST_F(StaticTest, AnimationStepsThroughTheFacesOnTheTimer)
{
    // Face k is cut at (10 + k, 1), so the three faces differ by source column alone: 10, 11 and
    // 12.
    Show("ANIM", "[ANIM]\nwnd_type=static_anim\nwnd_ident=41\nwnd_pos=0 0\nwnd_size=4 4\nanim_latency=100\n"
                 "faces_count=3\nfaces_size=1 1\nfaces_start=10 1\nfaces_shift=1 0\n");
    auto* anim = dynamic_cast<CLumoStaticAnimWnd*>(frame->FindByIdent(41));
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->m_dwFlags & LUMO_WF_TIMER);
    // Entry 0 is taken before the clock moves, so entry k of both lists is the state after k
    // periods of 100 ms.
    std::vector<int> faces{anim->m_nActiveFace};
    std::vector<DWORD> pixels{Pixel(1, 1)};
    for (int step = 0; step < 4; ++step) {
        headless::AdvanceClock(100);
        headless::RunPending();
        faces.push_back(anim->m_nActiveFace);
        pixels.push_back(Pixel(1, 1));
    }
    EXPECT_EQ(faces, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(pixels[0], Rgb(lumo::test::MiniPixel(10, 1)));
    EXPECT_EQ(pixels[2], Rgb(lumo::test::MiniPixel(12, 1)));
    // After the third period the index wraps from 2 to 0, and the picture must return with it.
    EXPECT_EQ(pixels[3], pixels[0]);
    // Destroyed: the timer goes with it.
    frame->DestroyWindows();
    // Five periods pass with no window left. Nothing is compared here: the test passes if no timer
    // call reaches the destroyed window.
    headless::AdvanceClock(500);
    headless::RunPending();
}

} // namespace
