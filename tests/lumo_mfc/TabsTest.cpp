// Tabs on the headless display: the tab row drawn in one window
// (sheet_btns_simple) with its page requests, refusals and the windows it
// switches, its selection by program, and the strip of tab windows
// (sheetbtns with sheetbtn children) with its layout and selection.
#include "ClickTestSupport.h"

#include <lumo_mfc/CLumoSheetBtnWnd.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>

#include <gtest/gtest.h>

namespace {

using lumo::test::Act;
using lumo::test::ClickTest;
using lumo::test::Cursor;
using lumo::test::Note;
using lumo::test::Step;

constexpr int kDown = WM_LBUTTONDOWN;
constexpr int kUp = WM_LBUTTONUP;
// Notes number the tabs from the row's wnd_ident. With ident 400, a request carries the tab
// selected at that moment (400 for tab 0), while a page change carries the new one (401 for tab
// 1).
constexpr int kAsk = LUMO_NC_PAGEREQUEST;
constexpr int kChanged = LUMO_NC_PAGECHANGED;

// Three tabs of 10 pixels, 2 apart, in a window 44 wide, switching the
// row's two group configs and the picture's three faces; NOIDENT has no
// wnd_ident and GHOST's ident is in no window.
const char* const kTabs =
    "[TABS]\nwnd_type=sheet_btns_simple\nwnd_ident=400\nwnd_pos=10 10\nwnd_size=44 8\nbuttons_count=3\n"
    "buttons_distance=2\nbuttons_face_distance=1 1\nface01_size=10 8\nface01_pos=2 2\nsbs_pressed_btn=1\n"
    "wnd_notify=\"NOIDENT\" \"ROW\" \"GHOST\" \"PIC\"\n"
    "[ROW]\nwnd_type=static_group\nwnd_ident=300\nwnd_pos=10 40\nwnd_size=50 20\nwnd_group01=PAGE1\n"
    "wnd_group02=PAGE2\nwnd_group_config01=1\nwnd_group_config02=2\nwnd_group_active_config=1\n"
    "[PAGE1]\nwnd_type=static\nwnd_ident=301\nwnd_pos=0 0\nwnd_size=5 5\n"
    "[PAGE2]\nwnd_type=static\nwnd_ident=302\nwnd_pos=0 0\nwnd_size=5 5\n"
    "[PIC]\nwnd_type=static\nwnd_ident=310\nwnd_pos=70 40\nwnd_size=5 5\n"
    "faces_count=3\nfaces_size=1 1\nfaces_start=0 0\nfaces_shift=1 0\n"
    "[NOIDENT]\nwnd_type=static\nwnd_pos=0 0\nwnd_size=5 5\n"
    "[GHOST]\nwnd_type=static\nwnd_ident=999\nwnd_pos=0 0\nwnd_size=5 5\n";

class TabRowTest : public ClickTest {
protected:
    // Null until ShowTabs has run, so each test calls that first; ExpectPage reads through it
    // unchecked.
    CLumoSheetBtnsSimpleWnd* tabs = nullptr;

    void ShowTabs()
    {
        Show("TABS ROW PIC", kTabs);
        tabs = dynamic_cast<CLumoSheetBtnsSimpleWnd*>(Wnd(400));
        ASSERT_TRUE(tabs);
    }
    // The selected tab, the row's config and the picture's face.
    void ExpectPage(int tab)
    {
        EXPECT_EQ(tabs->m_nSelectedTab, tab);
        // Configs count from 0 here but from 1 in the skin. The row has no config for tab 2 and
        // keeps the one it had; 0 is right only because the tests reach tab 2 from tab 0. A case
        // going from tab 1 to tab 2 would need 1.
        EXPECT_EQ(Wnd(300)->m_nActiveConfig, tab < 2 ? tab : 0);
        // PAGE1 belongs to the first config alone, so its window can be found only while that
        // config is active.
        EXPECT_EQ(Wnd(301) != nullptr, tab != 1);
        EXPECT_EQ(Wnd(310)->m_nActiveFace, tab);
    }
};

TEST_F(TabRowTest, ClicksAskTheFrameAndSwitchTheNamedWindows)
{
    ShowTabs();
    ExpectPage(0);
    // Tabs start at x 0, 12 and 24, so x 13 is in tab 1. A press happens where the last move left
    // the mouse, hence 13, 3 in the notes although the step says 0, 0. The order matters: the
    // frame is asked, the page changes, and then the press is reported under the new tab's number.
    // The selected tab asks and reports nothing.
    Run({
        {"over tab 1", Act::Move, 400, 13, 3, 2, true, Cursor::Hand},
        {"click tab 1", Act::Down, 400, 0, 0, 1, true, Cursor::Hand,
         {{kAsk, 400, MK_LBUTTON, 13, 3}, {kChanged, 401}, {kDown, 401, MK_LBUTTON, 13, 3}}},
        {"release", Act::Up, 400, 0, 0, 0, true, Cursor::Hand, {{kUp, 401}}},
        {"over the selected tab", Act::Move, 400, 14, 3, 2, true, Cursor::Hand},
        {"press on the selected tab", Act::Down, 400, 0, 0, 2, true, Cursor::Hand},
        {"its release", Act::Up, 400, 0, 0, 0, true, Cursor::Hand},
        {"over tab 0", Act::Move, 400, 3, 3, 2, true, Cursor::Hand},
    });
    ExpectPage(1);

    // The frame now answers no: the request is the only note, the release is silent as well, and
    // the page stays.
    frame->answer = FALSE;
    Run({
        {"refused click", Act::Down, 400, 0, 0, 2, true, Cursor::Hand, {{kAsk, 401, MK_LBUTTON, 3, 3}}},
        {"its release", Act::Up, 400, 0, 0, 0, true, Cursor::Hand},
    });
    ExpectPage(1);

    // Consent is restored so that the silence of the next presses comes from where they land and
    // not from a refusal. At x 40 the mouse is still over the window but beyond tab 2, which ends
    // at 33.
    frame->answer = TRUE;
    Run({
        {"past the last tab", Act::Move, 400, 40, 3, 2, true, Cursor::Hand},
        {"press there", Act::Down, 400, 0, 0, 2, true, Cursor::Hand},
        {"its release", Act::Up, 400, 0, 0, 0, true, Cursor::Hand},
        {"leave", Act::Move, 400, -2, 3, 0, false, Cursor::Other},
        {"over", Act::Move, 400, 3, 3, 2, true, Cursor::Hand},
        {"off the frame", Act::LeaveFrame, 400, 0, 0, 0, false, Cursor::Other},
        {"over", Act::Move, 400, 3, 3, 2, true, Cursor::Hand},
        {"capture lost", Act::LoseCapture, 400, 0, 0, 0, false, Cursor::Hand},
    });
    ExpectPage(1);
}

// Tab 2 is past the row's two configs: the row stays, the picture takes
// face 3, 2029 is sent. Tabs outside the row's three change nothing.
TEST_F(TabRowTest, SelectingByProgram)
{
    ShowTabs();
    struct Case {
        // The cases run in order on one row, each starting from the page the last one left, so
        // page is the state expected afterwards even when the call is ignored. Selecting tab 2 a
        // second time sends no note.
        int tab;
        int page;
        std::vector<Note> notes;
    } cases[] = {
        {2, 2, {{kChanged, 402}}}, {2, 2, {}}, {3, 2, {}}, {-1, 2, {}}, {1, 1, {{kChanged, 401}}},
        {0, 0, {{kChanged, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Cleared for each case, so the comparison sees the notes of this one call. None of them
        // is a page request: SelectTab switches without asking the frame.
        frame->notes.clear();
        tabs->SelectTab(c.tab);
        ExpectPage(c.page);
        EXPECT_EQ(frame->notes, c.notes);
    }
}

// A tab row inside a page it switches away keeps its page; one in a member
// that both configs hold switches the row and stays.
TEST_F(TabRowTest, TheRowThatHoldsTheTabsIsSwitchedOnlyWhenTheyStay)
{
    const std::string tabs = "wnd_type=sheet_btns_simple\nwnd_pos=0 0\nwnd_size=22 8\nbuttons_count=2\n"
                             "buttons_distance=2\nbuttons_face_distance=1 1\nface01_size=10 8\nface01_pos=2 2\n"
                             "sbs_pressed_btn=1\n";
    const std::string group = "wnd_type=static_group\nwnd_pos=0 0\nwnd_size=40 20\n";
    // INNER sits in PAGEA, which the second config of LOSING would take away together with the tab
    // row doing the switching. KEPT sits in HOLDER, listed in both groups of KEEPING, so it
    // outlives the switch from PAGEC to PAGED.
    Show("LOSING KEEPING",
         "[LOSING]\n" + group + "wnd_ident=320\nwnd_group01=PAGEA\nwnd_group02=PAGEB\nwnd_group_config01=1\n"
         "wnd_group_config02=2\nwnd_group_active_config=1\n"
         "[PAGEA]\n" + group + "wnd_ident=321\nwnd_childs=INNER\n[PAGEB]\n" + group + "wnd_ident=322\n"
         "[INNER]\n" + tabs + "wnd_ident=410\nwnd_notify=\"LOSING\"\n"
         "[KEEPING]\n" + group + "wnd_ident=330\nwnd_group01=HOLDER PAGEC\nwnd_group02=HOLDER PAGED\n"
         "wnd_group_config01=1\nwnd_group_config02=2\nwnd_group_active_config=1\n"
         "[HOLDER]\n" + group + "wnd_ident=331\nwnd_childs=KEPT\n[PAGEC]\n" + group + "wnd_ident=332\n"
         "[PAGED]\n" + group + "wnd_ident=333\n"
         "[KEPT]\n" + tabs + "wnd_ident=420\nwnd_notify=\"KEEPING\"\n");
    auto* inner = dynamic_cast<CLumoSheetBtnsSimpleWnd*>(Wnd(410));
    ASSERT_TRUE(inner);
    inner->SelectTab(1);
    // The group keeps its first config, yet the tab row's own selection still moves to 1 and the
    // page change is still sent, as the notes at the end show.
    EXPECT_EQ(Wnd(320)->m_nActiveConfig, 0);
    EXPECT_EQ(Wnd(410), inner);
    EXPECT_EQ(inner->m_nSelectedTab, 1);

    auto* kept = dynamic_cast<CLumoSheetBtnsSimpleWnd*>(Wnd(420));
    ASSERT_TRUE(kept);
    kept->SelectTab(1);
    EXPECT_EQ(Wnd(330)->m_nActiveConfig, 1);
    EXPECT_TRUE(Wnd(333));
    // Comparing pointers shows that the same window object was kept across the switch, not a new
    // one created under the same ident.
    EXPECT_EQ(Wnd(420), kept);
    EXPECT_EQ(frame->notes, (std::vector<Note>{{kChanged, 411}, {kChanged, 421}}));
}

// The selected tab comes from row 0, the others from row 1, the tab under
// the mouse from row 2; the second face fills the gap after each tab.
TEST_F(ClickTest, TabRowDrawsSelectedNormalAndOverRows)
{
    Show("TABS", "[TABS]\nwnd_type=sheet_btns_simple\nwnd_ident=400\nwnd_pos=10 10\nwnd_size=22 8\n"
                 "buttons_count=2\nbuttons_distance=2\nbuttons_face_distance=1 1\nface01_size=10 8\n"
                 "face01_pos=2 2\nface02_size=2 8\nface02_pos=40 2\nsbs_pressed_btn=1\n");
    EXPECT_EQ(Pixel(400, 0, 0), Face(2, 2));
    // Source tabs are stepped by face size plus the face distance of 1: tab 1 starts at 2 + 10 + 1
    // = 13 and row 1 at 2 + 8 + 1 = 11. In the window the step is 10 + 2, so tab 1 is drawn from x
    // 12.
    EXPECT_EQ(Pixel(400, 12, 0), Face(13, 11));
    // The gap covers x 10 and 11 and is filled unscaled from (40, 2), so its last pixel (11, 7)
    // comes from (41, 9).
    EXPECT_EQ(Pixel(400, 10, 0), Face(40, 2));
    EXPECT_EQ(Pixel(400, 11, 7), Face(41, 9));
    MoveTo(Wnd(400), 15, 3);
    // Row 2 starts at 2 + 2 * 9 = 20.
    EXPECT_EQ(Pixel(400, 12, 0), Face(13, 20));
    EXPECT_EQ(Pixel(400, 0, 0), Face(2, 2));
    MoveTo(Wnd(400), 3, 3);
    // The selected tab stays on row 0 under the mouse, and tab 1 falls back to row 1 once the
    // mouse has left it.
    EXPECT_EQ(Pixel(400, 0, 0), Face(2, 2));
    EXPECT_EQ(Pixel(400, 12, 0), Face(13, 11));
}

// Tabs 20, 30 and 20 wide, 4 apart, tab 1 selected first; LONE is a tab
// outside a strip.
TEST_F(ClickTest, StripOfTabWindows)
{
    const std::string faces = "faces_count=3\nfaces_size=20 5\nfaces_start=0 0\nfaces_shift=0 5\n";
    Show("STRIP LONE", "[STRIP]\nwnd_type=sheetbtns\nwnd_pos=10 60\nwnd_size=100 15\nwnd_btn_dist=4\n"
                       "wnd_btn_active=1\nwnd_childs=T0 T1 T2\n"
                       "[T0]\nwnd_type=sheetbtn\nwnd_ident=51\nwnd_pos=0 0\nwnd_size=20 5\n" + faces +
                       "[T1]\nwnd_type=sheetbtn\nwnd_ident=52\nwnd_pos=0 0\nwnd_size=30 5\n" + faces +
                       "[T2]\nwnd_type=sheetbtn\nwnd_ident=53\nwnd_pos=0 0\nwnd_size=20 5\n" + faces +
                       "[LONE]\nwnd_type=sheetbtn\nwnd_ident=54\nwnd_pos=150 10\nwnd_size=20 10\n" + faces);
    // Each tab starts 4 pixels after the end of the one before: 10 + 20 + 4 = 34, then 34 + 30 + 4
    // = 68. Widths are the tabs' own, but the height is the strip's 15 and not their 5.
    const RECT expected[] = {{10, 60, 30, 75}, {34, 60, 64, 75}, {68, 60, 88, 75}};
    for (int k = 0; k < 3; ++k) {
        CLumoWnd* tab = Wnd(51 + k);
        EXPECT_TRUE(::EqualRect(&tab->m_rect, &expected[k])) << k;
        // wnd_btn_active counts from 0, so 1 picks T1. Face 0 is the selected look, 1 the normal
        // one and 2 the one under the mouse.
        EXPECT_EQ(tab->m_nActiveFace, k == 1 ? 0 : 1) << k;
        EXPECT_TRUE(dynamic_cast<CLumoSheetBtnWnd*>(tab)->m_pStrip);
    }
    EXPECT_FALSE(dynamic_cast<CLumoSheetBtnWnd*>(Wnd(54))->m_pStrip);
    // A strip tab is selected by the press itself, with no page request or page change sent. Once
    // selected it ignores moves and reports no press, though its release is still reported. T1
    // reacting to the mouse again shows that selecting T0 released it. LONE reports its click but
    // goes back to face 1, having no strip to select it in.
    Run({
        {"over", Act::Move, 51, 5, 3, 2, true},
        {"leave", Act::Move, 51, -2, 3, 1, false},
        {"over", Act::Move, 51, 5, 3, 2, true},
        {"click selects it", Act::Down, 51, 0, 0, 0, false, Cursor::Other, {{kDown, 51}}},
        {"release", Act::Up, 51, 0, 0, 0, false, Cursor::Other, {{kUp, 51}}},
        {"the selected tab ignores the mouse", Act::Move, 51, 6, 3, 0, false},
        {"press on the selected tab", Act::Down, 51, 0, 0, 0, false},
        {"its release", Act::Up, 51, 0, 0, 0, false, Cursor::Other, {{kUp, 51}}},
        {"over the tab selected before", Act::Move, 52, 5, 3, 2, true},
        {"capture lost", Act::LoseCapture, 52, 0, 0, 1, false},
        {"over", Act::Move, 52, 5, 3, 2, true},
        {"off the frame", Act::LeaveFrame, 52, 0, 0, 1, false},
        {"tab outside a strip", Act::Move, 54, 5, 5, 2, true},
        {"its click selects nothing", Act::Down, 54, 0, 0, 1, false, Cursor::Other, {{kDown, 54}}},
        {"and is released", Act::Up, 54, 0, 0, 1, false, Cursor::Other, {{kUp, 54}}},
    });
    // T2 was never touched, so it must still have its normal face after all the switching beside
    // it.
    EXPECT_EQ(Wnd(53)->m_nActiveFace, 1);
}

} // namespace
