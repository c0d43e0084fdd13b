// Push buttons, button rows, switches and checkbox frames on the headless
// display: the state each input leaves (hover, press, release inside and
// outside, leaving the frame, losing the capture), the reports with their
// idents and values, the button under a point, the faces and caption
// styles drawn for each state, and the templates that are refused.
#include "ClickTestSupport.h"

#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoButtonsWnd.h>
#include <lumo_mfc/CLumoIni.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

namespace headless = platform::headless;

namespace {

using lumo::test::Act;
using lumo::test::ClickTest;
using lumo::test::Cursor;
using lumo::test::Note;
using lumo::test::Step;

// Drives the widgets with mouse steps on the headless display and compares state, capture, cursor
// and reports after each step, then builds widgets straight from templates to check their parsed
// values. The display tests share the frame of ClickTest: Show makes the windows from template
// text, and then Run plays a list of steps or MoveTo and Button act singly. Steps depend on their
// order, since each one starts from the pointer and state the last one left. The template tests
// need no shown window; they load an ini text with Use before calling Build.
constexpr int kDown = WM_LBUTTONDOWN;
constexpr int kUp = WM_LBUTTONUP;

TEST_F(ClickTest, ButtonStates)
{
    Show("BTN", "[BTN]\nwnd_type=button\nwnd_ident=21\nwnd_pos=10 10\nwnd_size=20 10\n"
                "faces_count=3\nfaces_size=20 10\nfaces_start=0 0\nfaces_shift=0 10\n");
    // After the point, a step gives the expected state (0 off, 1 pressed, 2 over), whether the
    // capture is held, the cursor and the reports. Button steps act where the last move left the
    // pointer, so the right click reports 3, 4 and not its own 0, 0. Dragging out ends the press
    // and the capture, which is why the release outside reports nothing.
    const std::vector<Step> steps = {
        {"over", Act::Move, 21, 5, 5, 2, true, Cursor::Hand},
        {"press", Act::Down, 21, 0, 0, 1, true, Cursor::Hand, {{kDown, 21}}},
        {"move pressed", Act::Move, 21, 6, 5, 1, true, Cursor::Hand},
        {"release: the capture goes, the cursor stays", Act::Up, 21, 0, 0, 0, false, Cursor::Hand, {{kUp, 21}}},
        {"over again", Act::Move, 21, 7, 5, 2, true, Cursor::Hand},
        {"leave", Act::Move, 21, -3, 5, 0, false, Cursor::Other},
        {"back", Act::Move, 21, 5, 5, 2, true, Cursor::Hand},
        {"press", Act::Down, 21, 0, 0, 1, true, Cursor::Hand, {{kDown, 21}}},
        {"drag out", Act::Move, 21, 25, 5, 0, false, Cursor::Other},
        {"release outside", Act::Up, 21, 0, 0, 0, false, Cursor::Other},
        {"over", Act::Move, 21, 3, 4, 2, true, Cursor::Hand},
        {"right button", Act::RightDown, 21, 0, 0, 2, true, Cursor::Hand, {{WM_RBUTTONDOWN, 21, MK_RBUTTON, 3, 4}}},
        {"off the frame", Act::LeaveFrame, 21, 0, 0, 0, false, Cursor::Other},
        {"over", Act::Move, 21, 5, 5, 2, true, Cursor::Hand},
        {"capture lost", Act::LoseCapture, 21, 0, 0, 0, false, Cursor::Hand},
    };
    Run(steps);
}

// The switch of a checkbox frame reports under the frame's ident and starts
// in the frame's state (here off); a switch without faces counts as off.
TEST_F(ClickTest, SwitchStates)
{
    // SW has no ident of its own and takes 1502 from BOX. It fills only 14 of the frame's 40
    // pixels, so x 20 in the steps below leaves the switch while still inside the frame.
    Show("BOX LONE", "[BOX]\nwnd_type=checkbox_frame\nwnd_ident=1502\nwnd_pos=10 10\nwnd_size=40 20\n"
                     "cbf_switch=0\nwnd_childs=SW\n"
                     "[SW]\nwnd_type=switch\nwnd_pos=0 0\nwnd_size=14 14\n"
                     "faces_count=4\nfaces_size=14 14\nfaces_start=0 0\nfaces_shift=0 14\n"
                     "[LONE]\nwnd_type=switch\nwnd_ident=23\nwnd_pos=60 10\nwnd_size=14 14\n");
    // The states are 0 on, 1 off, 2 on and over, 3 off and over. The press flips the switch, 3 to
    // 2, and drops the capture; the release only reports. The next move over the switch takes the
    // capture again.
    const std::vector<Step> steps = {
        {"off, over", Act::Move, 1502, 3, 3, 3, true, Cursor::Hand},
        {"click turns it on", Act::Down, 1502, 0, 0, 2, false, Cursor::Hand, {{kDown, 1502}}},
        {"release", Act::Up, 1502, 0, 0, 2, false, Cursor::Hand, {{kUp, 1502}}},
        {"on, over", Act::Move, 1502, 4, 3, 2, true, Cursor::Hand},
        {"leave", Act::Move, 1502, 20, 3, 0, false, Cursor::Other},
        {"back", Act::Move, 1502, 3, 3, 2, true, Cursor::Hand},
        {"click turns it off", Act::Down, 1502, 0, 0, 3, false, Cursor::Hand, {{kDown, 1502}}},
        {"over", Act::Move, 1502, 3, 3, 3, true, Cursor::Hand},
        {"off the frame", Act::LeaveFrame, 1502, 0, 0, 1, false, Cursor::Other},
        {"over", Act::Move, 1502, 3, 3, 3, true, Cursor::Hand},
        {"capture lost", Act::LoseCapture, 1502, 0, 0, 1, false, Cursor::Hand},
        {"no face: off, over", Act::Move, 23, 3, 3, 3, true, Cursor::Hand},
    };
    Run(steps);
}

// Four buttons of 10 pixels, 2 apart: buttons at 0, 12, 24 and 36; the
// window is 50 wide, so 48 and beyond is no button.
const char* const kRow = "[ROW]\nwnd_type=buttons\nwnd_ident=100\nwnd_pos=10 10\nwnd_size=50 8\n"
                         "buttons_count=4\nbuttons_distance=2\nbuttons_face_distance=1 1\n"
                         "face01_size=10 8\nface01_pos=2 2\n";

TEST_F(ClickTest, ButtonRowStates)
{
    Show("ROW", kRow);
    // The state belongs to the whole window, while the reports name the button under the pointer
    // at that moment: a press at x 47 gives 47 / 12 = 3, ident 103, and the release at x 24 gives
    // 102. At x 48 the window still turns pressed but reports nothing. Unlike a push button, the
    // row keeps its capture after the release, until the pointer leaves.
    const std::vector<Step> steps = {
        {"over button 1", Act::Move, 100, 13, 3, 2, true, Cursor::Hand},
        {"press", Act::Down, 100, 0, 0, 1, true, Cursor::Hand, {{kDown, 101, MK_LBUTTON, 13, 3}}},
        {"release: the capture stays", Act::Up, 100, 0, 0, 0, true, Cursor::Hand, {{kUp, 101}}},
        {"over the last", Act::Move, 100, 47, 3, 2, true, Cursor::Hand},
        {"press", Act::Down, 100, 0, 0, 1, true, Cursor::Hand, {{kDown, 103, MK_LBUTTON, 47, 3}}},
        {"drag to button 2", Act::Move, 100, 24, 3, 1, true, Cursor::Hand},
        {"release on button 2", Act::Up, 100, 0, 0, 0, true, Cursor::Hand, {{kUp, 102}}},
        {"past the last", Act::Move, 100, 48, 3, 2, true, Cursor::Hand},
        {"press on no button", Act::Down, 100, 0, 0, 1, true, Cursor::Hand},
        {"release on no button", Act::Up, 100, 0, 0, 0, true, Cursor::Hand},
        {"leave", Act::Move, 100, -1, 3, 0, false, Cursor::Other},
        {"over", Act::Move, 100, 5, 3, 2, true, Cursor::Hand},
        {"off the frame", Act::LeaveFrame, 100, 0, 0, 0, false, Cursor::Other},
        {"over", Act::Move, 100, 5, 3, 2, true, Cursor::Hand},
        {"capture lost", Act::LoseCapture, 100, 0, 0, 0, false, Cursor::Hand},
    };
    Run(steps);
}

// The title bar (ident 100, four buttons) reports 100 to 103; with
// buttons_own_messages=0 every button reports under the window's ident.
TEST_F(ClickTest, ButtonRowReportsUnderButtonOrWindowIdents)
{
    // The empty key stands for the default, which must behave like buttons_own_messages=1.
    struct Case {
        const char* key;
        bool own;
    } cases[] = {{"", true}, {"buttons_own_messages=1\n", true}, {"buttons_own_messages=0\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The old frame goes and its queued messages are run before the engine is reset. The new
        // frame starts with empty notes, so the reports of one case do not add up with those of
        // the next.
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
        frame = std::make_unique<lumo::test::RecordingFrame>();
        Show("ROW", std::string(kRow) + c.key);
        CLumoWnd* row = Wnd(100);
        EXPECT_EQ((row->m_dwFlags & LUMO_WF_OWNMESSAGES) != 0, c.own);
        std::vector<Note> expected;
        for (int i = 0; i < 4; ++i) {
            // The points 4, 16, 28 and 40 each lie inside a button, clear of the gaps.
            const int x = 12 * i + 4;
            MoveTo(row, x, 2);
            Button(0, true);
            Button(0, false);
            // A button's own press report carries the mouse key and the point; under the window's
            // ident both are left out.
            if (c.own)
                expected.insert(expected.end(), {{kDown, 100 + i, MK_LBUTTON, x, 2}, {kUp, 100 + i}});
            else
                expected.insert(expected.end(), {{kDown, 100}, {kUp, 100}});
        }
        EXPECT_EQ(frame->notes, expected);
    }
}

// Caption styles told apart by their cells' fills: active c01 (the bitmap's
// pixel 0 0), over c02 (white), off without a fill (the face shows).
const char* const kCaptionStyles =
    "[RECT_STYLES]\nrect01_inherit=0\nrect01_penT=0\nrect01_penL=0\nrect01_penR=0\nrect01_penB=0\n"
    "rect01_thickT=0\nrect01_thickL=0\nrect01_thickR=0\nrect01_thickB=0\nrect01_fillcolor=1\n"
    "rect02_inherit=1\nrect02_fillcolor=2\n"
    "[COLLUMN_STYLES]\ncs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=2\ncs01_align=1\n"
    "cs01_hborder=3\ncs01_vborder=3\ncs01_minsize=0 0\ncs01_icon=0\ncs01_rect_style=1\n"
    "cs02_inherit=1\ncs02_rect_style=2\ncs03_inherit=1\ncs03_rect_style=0\n";

// Two buttons of 10 x 8 from (2, 2), faces 1 apart in the bitmap: button 1
// takes the column at x 13; its pressed row starts at y 11, its over row
// at y 20.
TEST_F(ClickTest, ButtonRowDrawsTheFaceRowAndCaptionStyleOfEachState)
{
    // The width 22 is 10 + 2 + 10. Face rows are 8 + 1 pixels apart in the bitmap, which gives y 2
    // for off, 11 for pressed and 20 for over.
    const std::string row = "wnd_type=buttons\nwnd_size=22 8\nbuttons_count=2\nbuttons_distance=2\n"
                            "buttons_face_distance=1 1\nface01_size=10 8\nface01_pos=2 2\n";
    // Both windows use the same faces; only CAPS has captions, so a colour that differs from the
    // face there comes from a caption style.
    Show("ROW CAPS", "[ROW]\nwnd_ident=100\nwnd_pos=10 10\n" + row + "[CAPS]\nwnd_ident=200\nwnd_pos=10 30\n" + row +
                         "wnd_title=\"a\" \"b\"\ntext_coll_style_active=1\ntext_coll_style_off=3\n"
                         "text_coll_style_over=2\n" + kCaptionStyles);
    EXPECT_EQ(Pixel(100, 0, 0), Face(2, 2));
    EXPECT_EQ(Pixel(100, 12, 0), Face(13, 2));
    EXPECT_EQ(Pixel(200, 12, 0), Face(13, 2)); // off: no fill

    MoveTo(Wnd(100), 13, 3);
    EXPECT_EQ(Pixel(100, 0, 0), Face(2, 2));
    EXPECT_EQ(Pixel(100, 12, 0), Face(13, 20));
    // The last pixel of button 1: 9 right and 7 down from its corner, so 13 + 9 = 22 and 20 + 7 =
    // 27 in the bitmap.
    EXPECT_EQ(Pixel(100, 21, 7), Face(22, 27));
    Button(0, true);
    EXPECT_EQ(Pixel(100, 12, 0), Face(13, 11));
    // Only the button under the pointer changes its face; button 0 still shows its off row, 2 + 7
    // = 9.
    EXPECT_EQ(Pixel(100, 0, 7), Face(2, 9));
    Button(0, false);
    // The release draws the off face although the pointer is still over the button; the over face
    // needs another move.
    EXPECT_EQ(Pixel(100, 12, 0), Face(13, 2));

    MoveTo(Wnd(100), 13, -5); // the move that leaves ROW goes to ROW
    MoveTo(Wnd(200), 13, 3);
    EXPECT_EQ(Pixel(200, 12, 0), 0xFFFFFFu);
    // Button 0 is drawn in the off style, which has no fill, so its face stays visible beside the
    // white of button 1.
    EXPECT_EQ(Pixel(200, 0, 0), Face(2, 2));
    Button(0, true);
    EXPECT_EQ(Pixel(200, 12, 0), Rgb(RGB(10, 20, 30)));
    Button(0, false);
}

// Builds windows from template text without showing them. Use must come before Build, which looks
// up its section in the ini loaded last; holder is there only to make the call on.
class ButtonTemplateTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"button-templates"};
    CLumoIni ini;
    CLumoWnd holder;

    void Use(const std::string& text)
    {
        // The ini is loaded from a path, so the text has to be in the skin folder first.
        folder.Put("t.ini", text);
        ini.Load(folder.Path("t.ini").c_str());
    }
    std::unique_ptr<CLumoWnd> Build(const char* name) { return holder.CreateCoreFromTemplate(&ini, name); }
};

// x div (distance + face width): a point exactly at a multiple lies on the
// next button; points left of 0 or past the last button on none.
TEST_F(ButtonTemplateTest, ButtonUnderAPoint)
{
    Use(kRow);
    auto built = Build("ROW");
    auto* row = dynamic_cast<CLumoButtonsWnd*>(built.get());
    ASSERT_TRUE(row);
    // The step is 10 + 2 = 12. x 11 lies in the gap and still counts for button 0. 48 / 12 = 4 is
    // past the last index 3. The point -1 needs a check of its own, because integer division makes
    // -1 / 12 zero, which would be button 0.
    const std::pair<int, int> cases[] = {{0, 0},  {9, 0},  {11, 0}, {12, 1},  {23, 1},
                                         {24, 2}, {47, 3}, {48, -1}, {500, -1}, {-1, -1}};
    for (auto [x, button] : cases)
        EXPECT_EQ(row->ButtonAt(CPoint(x, 3)), button) << x;
}

TEST_F(ButtonTemplateTest, CheckboxFrameHandsItsIdentAndStateToItsFirstChild)
{
    // SW is listed twice to get two children from one template. The value 7 shows that a switch
    // state other than 1 also counts as on.
    Use("[ON]\nwnd_type=checkbox_frame\nwnd_ident=1502\ncbf_switch=7\nwnd_childs=SW SW\n"
        "[OFF]\nwnd_type=checkbox_frame\ncbf_switch=0\nwnd_childs=SW\n"
        "[EMPTY]\nwnd_type=checkbox_frame\nwnd_ident=9\ncbf_switch=1\n"
        "[SW]\nwnd_type=switch\nwnd_pos=0 0\nwnd_size=14 14\n"
        "faces_count=4\nfaces_size=14 14\nfaces_start=0 0\nfaces_shift=0 14\n");
    auto on = Build("ON");
    EXPECT_EQ(on->GetChild(0)->m_nIdent, 1502);
    EXPECT_EQ(on->GetChild(0)->m_nActiveFace, 0);
    EXPECT_LT(on->GetChild(1)->m_nIdent, -1); // only the first child
    // The frame has given 1502 away and has an automatic ident itself, lower than the one of its
    // second child.
    EXPECT_LT(on->m_nIdent, on->GetChild(1)->m_nIdent);
    auto off = Build("OFF");
    EXPECT_EQ(off->GetChild(0)->m_nActiveFace, 1);
    EXPECT_LT(off->GetChild(0)->m_nIdent, -1); // the frame's own automatic ident
    EXPECT_NE(off->GetChild(0)->m_nIdent, off->m_nIdent);
    auto empty = Build("EMPTY");
    // The frame gives up its ident 9 even with no child to take it.
    EXPECT_LT(empty->m_nIdent, -1);
    EXPECT_EQ(empty->GetChild(0), nullptr);
}

TEST_F(ButtonTemplateTest, RequiredKeysAndButtonsWithoutWidth)
{
    // These parts hold the valid keys, so that each refused template below can leave out a single
    // required one. NOOFF and NOOVER show that an active caption style calls for the other two.
    const std::string face = "wnd_pos=0 0\nwnd_size=40 8\nface01_size=10 8\nface01_pos=0 0\n";
    const std::string row = "wnd_type=buttons\n" + face;
    const std::string counts = "buttons_count=2\nbuttons_distance=2\nbuttons_face_distance=0 0\n";
    Use("[NOCOUNT]\n" + row + "buttons_distance=2\nbuttons_face_distance=0 0\n" +
        "[NODISTANCE]\n" + row + "buttons_count=2\nbuttons_face_distance=0 0\n" +
        "[NOFACEDISTANCE]\n" + row + "buttons_count=2\nbuttons_distance=2\n" +
        "[NOOFF]\n" + row + counts + "text_coll_style_active=1\ntext_coll_style_over=1\n" +
        "[NOOVER]\n" + row + counts + "text_coll_style_active=1\ntext_coll_style_off=1\n" +
        "[NOPRESSED]\nwnd_type=sheet_btns_simple\n" + face + counts +
        "[NODIST]\nwnd_type=sheetbtns\nwnd_btn_active=0\n[NOACTIVE]\nwnd_type=sheetbtns\nwnd_btn_dist=2\n"
        "[NOSWITCH]\nwnd_type=checkbox_frame\n"
        "[NOWIDTH]\n" + row + "buttons_count=2\nbuttons_distance=-10\nbuttons_face_distance=0 0\n" +
        "[CAPTIONS]\n" + row + counts + "text_coll_style_active=1\ntext_coll_style_off=2\ntext_coll_style_over=3\n" +
        "[TABS]\nwnd_type=sheet_btns_simple\n" + face + counts + "sbs_pressed_btn=2\nwnd_notify=\"A\" \"B\"\n");
    for (const char* name : {"NOCOUNT", "NODISTANCE", "NOFACEDISTANCE", "NOOFF", "NOOVER", "NOPRESSED", "NODIST",
                             "NOACTIVE", "NOSWITCH"})
        EXPECT_THROW(Build(name), Exception) << name;

    // The log starts after the refusals above, so the text searched below comes from NOWIDTH
    // alone.
    lumo::test::ScopedCurrentLog log;
    // A distance of -10 and a face width of 10 give a step of 0, by which the lookup of the button
    // under a point would divide.
    EXPECT_THROW(Build("NOWIDTH"), Exception);
    const std::string all = lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
    EXPECT_NE(all.find("<EXTERNAL> Buttons of WND template NOWIDTH have no width"), std::string::npos) << all;
    EXPECT_NE(all.find("CLumoWnd::CreateCoreFromTemplate"), std::string::npos) << all;

    auto captions = Build("CAPTIONS");
    auto* row_wnd = dynamic_cast<CLumoButtonsWnd*>(captions.get());
    ASSERT_TRUE(row_wnd);
    // Style numbers count from 1 in the template and from 0 in the window: 1, 2, 3 become 0, 1, 2.
    EXPECT_EQ(row_wnd->m_nCollStyleActive, 0);
    EXPECT_EQ(row_wnd->m_nCollStyleOff, 1);
    EXPECT_EQ(row_wnd->m_nCollStyleOver, 2);
    // The counterpart of NOPRESSED: with sbs_pressed_btn given, the same kind of row is built.
    auto tabs = Build("TABS");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->m_nType, LUMO_SHEET_BTNS_SIMPLE);
}

} // namespace
