// Sliders on the headless display: where the thumb is drawn, the mouse
// (hover, paging, dragging, losing the button or the capture) with the
// reports to the frame and to linked windows, the records a slider takes,
// and the scroll frame's coupling of sliders with the scrolled window.
#include "EngineTestSupport.h"

#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoCursors.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoScrollState.h>
#include <lumo_mfc/CLumoSliderWnd.h>
#include <platform/user_headless.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace headless = platform::headless;

namespace {

using Rect = std::tuple<LONG, LONG, LONG, LONG>;
// RECT has no equality operator, so rectangles are compared as tuples, which also lets a failed
// check print the four numbers.
Rect R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
// A COLORREF keeps red in the lowest byte, while the window image's pixels have it in bits 16 to
// 23, so the two outer bytes change places: RGB(1, 2, 3) is 0x030201 and becomes 0x010203.
DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); }

// Records every notification: code and ident.
class RecordingFrame : public CLumoFrameWnd {
public:
    std::vector<std::pair<UINT, int>> calls;
    // The ident comes from the frame's m_nLastIdent, not from the sender, and is noted before the
    // base class handles the message, so whatever that handling sets off is recorded after it.
    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        calls.emplace_back(code, m_nLastIdent);
        return CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
    }
    // The codes reported under one ident since the last call.
    std::vector<UINT> Take(int ident)
    {
        // Codes keep the order in which they arrived. The whole record is cleared, not just this
        // ident's part, so a second call for another ident would find nothing from the same
        // period.
        std::vector<UINT> codes;
        for (const auto& [code, from] : calls)
            if (from == ident)
                codes.push_back(code);
        calls.clear();
        return codes;
    }
};

// A window linked to a slider: keeps the records it is sent.
class RecordingWnd : public CLumoWnd {
public:
    std::vector<CLumoScrollState> records;
    // The record is copied because the pointer is only known to be good during the call, while the
    // test reads the values after the messages have run.
    void OnLinkedChange(CLumoScrollState* pState) override { records.push_back(*pState); }
};

// A vertical slider is 12 x 100 with a 6 x 10 thumb face, a horizontal one
// 100 x 8 with a 10 x 6 thumb face; both on a one-pixel track face.
std::string Slider(const std::string& name, int ident, bool vertical, int x, int y, const std::string& keys,
                   bool thumbFace = true)
{
    // All keys belong to one section, so the caller's keys can simply be added at the end; each of
    // them must bring its own line end, or the next section header would join the last key.
    std::string t = "[" + name + "]\nwnd_type=slider\nwnd_ident=" + std::to_string(ident) + "\nwnd_pos=" +
                    std::to_string(x) + " " + std::to_string(y) + "\nwnd_size=" + (vertical ? "12 100" : "100 8") +
                    "\nslider_vertical=" + (vertical ? "1" : "0") + "\nface01_size=1 1\nface01_pos=5 3\n";
    // Without face02 the slider has a track but nothing to draw as a thumb, which is the case with
    // the empty thumb rectangle.
    if (thumbFace)
        t += vertical ? "face02_size=6 10\nface02_pos=20 0\n" : "face02_size=10 6\nface02_pos=20 10\n";
    return t + keys;
}

class SliderTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"slider"};
    std::unique_ptr<RecordingFrame> frame = std::make_unique<RecordingFrame>();

    void SetUp() override
    {
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
    }
    // The button is released first, while the window that may hold the capture still exists. Mouse
    // tracking is a static state of the frame class, so it is switched off by hand: a test that
    // stops in the middle of a drag would otherwise pass it on to the next one.
    void TearDown() override
    {
        headless::ReleaseButton(0);
        frame.reset();
        headless::RunPending();
        CLumoFrameWnd::SetMouseTracking(false);
        lumo::test::ResetEngine();
    }
    // The child names are separated by spaces and each needs a section in the templates. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void Show(const std::string& childs, const std::string& templates)
    {
        lumo::test::WriteMiniSkin(folder, childs, templates);
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        headless::RunPending();
        // Showing and activating the window may already have notified the frame; dropping those
        // calls after the queue is empty lets a test expect exactly the codes of its own input.
        frame->calls.clear();
    }
    // Null both for an unknown ident and for a window that is not a slider.
    CLumoSliderWnd* SliderOf(int ident) { return dynamic_cast<CLumoSliderWnd*>(frame->FindByIdent(ident)); }
    // Writes the fields directly, so no report is sent and linked windows are not told. The thumb
    // rectangle follows only when the slider is painted: run the pending messages before reading
    // m_rcThumb. The line step is left as it was.
    static void SetState(CLumoSliderWnd* slider, int total, int visible, int position, int page = 1)
    {
        slider->m_nTotal = total;
        slider->m_nVisible = visible;
        slider->m_nPosition = position;
        slider->m_nPageStep = page;
        slider->Invalidate();
    }
    static void MoveTo(CLumoWnd* wnd, int x, int y)
    {
        // The headless mouse works in screen coordinates, the tests in those of the slider. The
        // move is only queued here; the caller has to run the pending messages.
        POINT p{x, y};
        ::ClientToScreen(wnd->m_hWnd, &p);
        headless::MoveMouse(p.x, p.y);
    }
};

TEST_F(SliderTest, ThumbFollowsTheScrollState)
{
    struct Case {
        const char* what;
        bool vertical;
        const char* keys;
        int total, visible, position;
        // Relative to the slider, not to the frame: the sliders stand at different x, yet each
        // vertical thumb starts at 0.
        Rect thumb;
        bool thumbFace = true;
    };
    // The length is track * visible / total, raised to the minimum size, and the position is
    // spread over what the thumb leaves free. First row: 100 * 100 / 200 = 50 long, 50 of the
    // range 100 over 50 free pixels is 25, so 25 to 75. Small ratio: 100 * 100 / 1000 = 10 is
    // raised to 40, and 450 of 900 is half of the 60 free pixels, so 30 to 70.
    const Case cases[] = {
        {"grows with the visible part", true, "slider_distance=0\nslider_cangrow=1\n", 200, 100, 50, {0, 25, 6, 75}},
        {"all visible: the face's length", true, "slider_distance=0\nslider_cangrow=0\n", 100, 100, 0, {0, 0, 6, 10}},
        {"all visible: the minimum", true, "slider_distance=0\nslider_cangrow=0\nslider_min_size=30\n", 50, 100, 0,
         {0, 0, 6, 30}},
        {"all visible: grown to the track", true, "slider_distance=0\nslider_cangrow=1\n", 100, 150, 0, {0, 0, 6, 100}},
        {"the minimum over a small ratio", true, "slider_distance=0\nslider_cangrow=1\nslider_min_size=40\n", 1000, 100,
         450, {0, 30, 6, 70}},
        // 34.45 grows to 35 and 32.48 moves to 33: rounding adds 0.6. The
        // thumb ends at the face height whatever the distance.
        {"horizontal", false, "slider_distance=2\nslider_cangrow=1\n", 2000, 689, 655, {33, 2, 68, 6}},
        {"a negative position is 0", true, "slider_distance=0\nslider_cangrow=0\n", 200, 100, -5, {0, 0, 6, 10}},
        {"no thumb face", true, "slider_distance=0\nslider_cangrow=1\n", 200, 100, 50, {0, 0, 0, 0}, false},
    };
    std::string childs, templates;
    // Vertical sliders stand side by side from x = 0, horizontal ones are stacked from x = 100.
    // The seven vertical ones end at 84, so the two groups do not overlap; more than eight would
    // run into the horizontal ones.
    int vx = 0, hy = 0;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const std::string name = "S" + std::to_string(i);
        childs += name + " ";
        templates += Slider(name, 10 + i, c.vertical, c.vertical ? vx : 100, c.vertical ? 0 : hy, c.keys, c.thumbFace);
        (c.vertical ? vx : hy) += c.vertical ? 12 : 8;
    }
    Show(childs, templates);
    // Case i has ident 10 + i. All states are set before the messages run once, so the sliders are
    // shown together in one frame.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        SetState(SliderOf(10 + i), cases[i].total, cases[i].visible, cases[i].position);
    headless::RunPending();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(R(SliderOf(10 + i)->m_rcThumb), cases[i].thumb);
        // The state given as -5 has been corrected in the slider itself by the painting, not just
        // in the drawn rectangle.
        EXPECT_GE(SliderOf(10 + i)->m_nPosition, 0);
    }
    // The thumb face is stretched into its rectangle over the track.
    const platform::Image shot = headless::WindowImage(frame->m_hWnd);
    // The first slider lies at the frame's corner with its thumb from 25 to 75. Its 10-row face is
    // stretched to 50 rows, so row 27 is 2 rows into the thumb and still shows face row 0; column
    // 2 of a face at x = 20 is 22. The next two points lie below the thumb and to the right of its
    // 6 pixels, where the track face shows.
    EXPECT_EQ(shot.At(2, 27), Rgb(lumo::test::MiniPixel(22, 0)));
    EXPECT_EQ(shot.At(2, 80), Rgb(lumo::test::MiniPixel(5, 3)));
    EXPECT_EQ(shot.At(8, 27), Rgb(lumo::test::MiniPixel(5, 3)));
}

// Hovering over the thumb takes the capture, and leaving it gives it back; mouse tracking is on
// only during a drag. Paging moves the position at the press but reports it at the release, while
// a drag reports every move. Each report is code 2025 to the frame together with one record to the
// linked window.
TEST_F(SliderTest, MouseHoversPagesAndDragsAndReportsAtButtonUp)
{
    Show("SLIDER", Slider("SLIDER", 7, true, 20, 0, "slider_distance=0\nslider_cangrow=0\n"));
    CLumoSliderWnd* slider = SliderOf(7);
    ASSERT_TRUE(slider);
    const RECT frameAt = frame->m_rect;
    RecordingWnd partner;
    slider->m_linked.Add(&partner);
    // Range 100; the 10-pixel thumb has 90 pixels to move in.
    SetState(slider, 200, 100, 5, 16);
    headless::RunPending();
    ASSERT_EQ(R(slider->m_rcThumb), Rect(0, 5, 6, 15));

    // Only the two kinds of move use the step's x and y. A press or a release happens wherever the
    // last Move left the pointer, so the coordinates of those steps merely describe it.
    enum class Act { Move, Press, Release, MoveWithoutButton, StealCapture };
    // Any means that the step does not check the cursor.
    enum Cursor { Any, Hover, Arrow };
    struct Step {
        const char* what;
        Act act;
        int x, y;
        int position;
        bool captured, tracking;
        std::vector<UINT> codes;
        std::vector<int> reported;
        Cursor cursor = Any;
    };
    // The steps are one sequence, each starting from the state the previous one left, so none can
    // be moved or dropped alone. A drag counts from the press at y = 20 and position 16, not from
    // the last move: 45 pixels are 45 * 100 / 90 = 50, giving 66, and then y = 13 is -7 pixels,
    // -7.78 cut to -7, giving 9. At y = 220 the sum would be 238 and is held at 100.
    const Step steps[] = {
        {"over the track", Act::Move, 3, 50, 5, false, false, {}, {}, Arrow},
        {"over the thumb", Act::Move, 3, 10, 5, true, false, {}, {}, Hover},
        {"off the thumb", Act::Move, 3, 50, 5, false, false, {}, {}, Arrow},
        {"above the thumb", Act::Move, 3, 2, 5, false, false, {}, {}, Arrow},
        {"page up, not below 0", Act::Press, 3, 2, 0, false, false, {513}, {}},
        {"reported at button up", Act::Release, 3, 2, 0, false, false, {2025, 514}, {0}},
        {"below the thumb", Act::Move, 3, 50, 0, false, false, {}, {}},
        {"page down", Act::Press, 3, 50, 16, false, false, {513}, {}},
        {"reported again", Act::Release, 3, 50, 16, false, false, {2025, 514}, {16}},
        {"over the moved thumb", Act::Move, 3, 20, 16, true, false, {}, {}, Hover},
        {"drag starts", Act::Press, 3, 20, 16, true, true, {513}, {}},
        {"45 pixels are 50", Act::Move, 3, 65, 66, true, true, {2025}, {66}},
        {"-7 pixels truncate to -7", Act::Move, 3, 13, 9, true, true, {2025}, {9}},
        {"7 pixels truncate to 7", Act::Move, 3, 27, 23, true, true, {2025}, {23}},
        {"held at 0", Act::Move, 3, -80, 0, true, true, {2025}, {0}},
        {"held at the range", Act::Move, 3, 220, 100, true, true, {2025}, {100}},
        {"drag ends", Act::Release, 3, 220, 100, false, false, {2025, 514}, {100}},
        {"over the thumb at the end", Act::Move, 3, 95, 100, true, false, {}, {}, Hover},
        {"second drag", Act::Press, 3, 95, 100, true, true, {513}, {}},
        {"the button went up unseen", Act::MoveWithoutButton, 3, 50, 100, false, false, {}, {}},
        {"its release still reports", Act::Release, 3, 95, 100, false, false, {2025, 514}, {100}},
        {"hover before the third drag", Act::Move, 3, 96, 100, true, false, {}, {}, Hover},
        {"third drag", Act::Press, 3, 95, 100, true, true, {513}, {}},
        {"another window takes the capture", Act::StealCapture, 3, 95, 100, false, false, {}, {}},
        {"the release goes to that window", Act::Release, 3, 95, 100, false, false, {}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared for each step, so that the reported list holds just what this step sent.
        partner.records.clear();
        // Far apart in time: no two presses make a double click.
        headless::AdvanceClock(1000);
        switch (s.act) {
        case Act::Move:
            MoveTo(slider, s.x, s.y);
            break;
        case Act::Press:
            headless::PressButton(0);
            break;
        case Act::Release:
            headless::ReleaseButton(0);
            break;
        case Act::MoveWithoutButton:
            // Sent straight to the slider with no button flag in wParam, while the headless button
            // is still down. That is how a release the slider never saw looks to it: the drag ends
            // and the position stays at 100 although y is 50.
            slider->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(s.x, s.y));
            break;
        // The frame takes the capture in the middle of a drag. The slider must drop the drag
        // without a report, and the next release goes to the frame, so nothing is recorded under
        // ident 7.
        case Act::StealCapture:
            ::SetCapture(frame->m_hWnd);
            break;
        }
        headless::RunPending();
        EXPECT_EQ(slider->m_nPosition, s.position);
        EXPECT_EQ(::GetCapture() == slider->m_hWnd, s.captured);
        EXPECT_EQ(CLumoFrameWnd::IsMouseTracking(), s.tracking);
        EXPECT_EQ(frame->Take(7), s.codes);
        std::vector<int> reported;
        // A slider's report carries only its axis and position; the sizes and steps are 0.
        for (const CLumoScrollState& r : partner.records) {
            EXPECT_EQ(r.nKind, LUMO_SCROLL_VERTICAL);
            EXPECT_EQ(std::tie(r.nTotal, r.nVisible, r.nLineStep, r.nPageStep), std::make_tuple(0, 0, 0, 0));
            reported.push_back(r.nPosition);
        }
        EXPECT_EQ(reported, s.reported);
        if (s.cursor != Any) {
            EXPECT_EQ(::GetCursor(), s.cursor == Hover ? LoadLumoCursor(LUMO_IDC_HOVER)
                                                       : ::LoadCursor(nullptr, IDC_ARROW));
        }
    }
    // Dragging on a slider never moves the frame.
    EXPECT_EQ(R(frame->m_rect), R(frameAt));
}

// The thumb fills the track, so it has 0 pixels to move in and a drag has no scale from pixels to
// positions. The press is still notified with 513, but the move changes and reports nothing.
TEST_F(SliderTest, AThumbAsLongAsTheTrackDoesNotDragButPages)
{
    Show("SLIDER",
         Slider("SLIDER", 7, true, 20, 0, "slider_distance=0\nslider_cangrow=0\nslider_min_size=100\n"));
    CLumoSliderWnd* slider = SliderOf(7);
    SetState(slider, 200, 100, 40, 16);
    headless::RunPending();
    ASSERT_EQ(R(slider->m_rcThumb), Rect(0, 0, 6, 100));
    MoveTo(slider, 3, 50);
    headless::PressButton(0);
    MoveTo(slider, 3, 80);
    headless::RunPending();
    EXPECT_EQ(slider->m_nPosition, 40);
    EXPECT_EQ(frame->Take(7), std::vector<UINT>{513});
    headless::ReleaseButton(0);
    // Beside the thumb (it is 6 pixels wide) the track still pages.
    MoveTo(slider, 9, 50);
    headless::PressButton(0);
    headless::RunPending();
    // One page step on from 40: y = 50 is not above the thumb's top at 0, so the page goes forward
    // by 16.
    EXPECT_EQ(slider->m_nPosition, 56);
}

TEST_F(SliderTest, TakesRecordsOfItsOwnAxisOnly)
{
    Show("V H", Slider("V", 7, true, 0, 0, "slider_distance=0\nslider_cangrow=1\n") +
                    Slider("H", 8, false, 50, 0, "slider_distance=0\nslider_cangrow=1\n"));
    struct Case {
        int ident, kind;
        bool taken;
    };
    const Case cases[] = {{7, LUMO_SCROLL_HORIZONTAL, false},
                          {7, LUMO_SCROLL_VERTICAL, true},
                          {8, LUMO_SCROLL_VERTICAL, false},
                          {8, LUMO_SCROLL_HORIZONTAL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << " kind " << c.kind);
        CLumoSliderWnd* slider = SliderOf(c.ident);
        // Start values that differ from the record in every field, so a partly taken record would
        // show. The page step is the helper's default 1 and the line step is the slider's own 1.
        SetState(slider, 2, 0, 1);
        headless::RunPending();
        const RECT before = slider->m_rcThumb;
        // After the kind come total, visible, position, line step and page step, in the order of
        // the fields compared below.
        CLumoScrollState state{c.kind, 400, 100, 150, 16, 80};
        slider->OnLinkedChange(&state);
        headless::RunPending();
        const auto fields = std::make_tuple(slider->m_nTotal, slider->m_nVisible, slider->m_nPosition,
                                            slider->m_nLineStep, slider->m_nPageStep);
        if (c.taken) {
            EXPECT_EQ(fields, std::make_tuple(400, 100, 150, 16, 80));
            // Repainted: a quarter of the track long, half way down the rest.
            const int along = c.kind == LUMO_SCROLL_VERTICAL ? slider->m_rcThumb.top : slider->m_rcThumb.left;
            // 100 * 100 / 400 gives a thumb of 25 and leaves 75 pixels; position 150 of the range
            // 300 is 37.5, rounded to 38. Both tracks are 100 long, so the number holds for both
            // axes.
            EXPECT_EQ(along, 38);
        } else {
            // A record of the other axis is ignored as a whole, and the thumb stays where it was.
            EXPECT_EQ(fields, std::make_tuple(2, 0, 1, 1, 1));
            EXPECT_EQ(R(slider->m_rcThumb), R(before));
        }
    }
}

// The scroll frame's templates: a header over the scrolled window, and
// slider boxes of an end piece and a slider.
const char* const kScrollParts =
    "[LIST_FRAME]\nwnd_type=static_group\nwnd_childs=HEAD LIST\n"
    "[HEAD]\nwnd_type=static_group\nwnd_ident=1\n[LIST]\nwnd_type=static_group\nwnd_ident=2\n"
    "[VBOX]\nwnd_type=slider_frame\nwnd_childs=END VSLIDER\n[HBOX]\nwnd_type=slider_frame\nwnd_childs=END HSLIDER\n"
    "[END]\nwnd_type=static_group\n"
    "[VSLIDER]\nwnd_type=slider\nwnd_ident=3\nslider_distance=0\nslider_cangrow=1\nslider_vertical=1\n"
    "[HSLIDER]\nwnd_type=slider\nwnd_ident=4\nslider_distance=0\nslider_cangrow=1\nslider_vertical=0\n"
    "[BARE_BOX]\nwnd_type=slider_frame\nwnd_childs=END\n[STATIC_BOX]\nwnd_type=slider_frame\nwnd_childs=END END\n"
    "[LONE]\nwnd_type=static_group\nwnd_childs=HEAD\n";

// These tests only build the window objects from templates and look at their links; no real window
// is created, so there is no frame, clock or message loop here.
class ScrollFrameTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"scroll_frame"};
    CLumoIni ini;
    CLumoWnd holder;

    void SetUp() override { lumo::test::ResetEngine(); }
    void Use(const std::string& frame)
    {
        // The given keys continue the section SF and must end with a line end, because the shared
        // parts begin with a section header.
        folder.Put("t.ini", "[SF]\nwnd_type=scroll_frame\n" + frame + kScrollParts);
        ini.Load(folder.Path("t.ini").c_str());
    }
};

// The order of linking is part of the result: a list with both sliders is expected to name the
// vertical one first.
std::vector<int> LinkedIdents(CLumoWnd* wnd)
{
    std::vector<int> idents;
    for (INT_PTR i = 0; i < wnd->m_linked.GetSize(); ++i)
        idents.push_back(static_cast<CLumoWnd*>(wnd->m_linked[i])->m_nIdent);
    return idents;
}

// Links go both ways: the scrolled window, ident 2, knows its sliders and each of them knows it.
// The header, ident 1, must stay unlinked. In the third case the vertical box exists, but with
// sf_vscroll=0 its slider gets no link.
TEST_F(ScrollFrameTest, LinksTheScrolledWindowWithTheSlidersOfItsBoxes)
{
    struct Case {
        const char* keys;
        std::vector<int> list, vslider, hslider;
    };
    const Case cases[] = {
        {"wnd_childs=LIST_FRAME VBOX\nsf_vscroll=1\nsf_hscroll=0\n", {3}, {2}, {}},
        {"wnd_childs=LIST_FRAME VBOX HBOX\nsf_vscroll=1\nsf_hscroll=1\n", {3, 4}, {2}, {2}},
        {"wnd_childs=LIST_FRAME VBOX HBOX\nsf_vscroll=0\nsf_hscroll=1\n", {4}, {}, {2}},
        // With other than three children the horizontal box is the second.
        {"wnd_childs=LIST_FRAME HBOX VBOX HBOX\nsf_vscroll=0\nsf_hscroll=1\n", {4}, {}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Use(c.keys);
        const std::unique_ptr<CLumoWnd> sf = holder.CreateCoreFromTemplate(&ini, "SF");
        EXPECT_EQ(LinkedIdents(sf->FindByIdent(2)), c.list);
        EXPECT_TRUE(LinkedIdents(sf->FindByIdent(1)).empty());
        for (auto [ident, expected] : {std::pair{3, &c.vslider}, std::pair{4, &c.hslider}}) {
            // The first case has no horizontal box, so ident 4 is not found and there is nothing
            // to compare.
            if (CLumoWnd* slider = sf->FindByIdent(ident)) {
                EXPECT_EQ(LinkedIdents(slider), *expected) << ident;
            }
        }
    }
}

TEST_F(ScrollFrameTest, RefusesChildrenOfAnotherShape)
{
    struct Case {
        const char* keys;
        const char* line;
    };
    // The scrolled window has to be the second child of the first child, and a slider the second
    // child of its box. LONE and BARE_BOX have just one child, STATIC_BOX has a second one that is
    // no slider, and the last case leaves out the key sf_hscroll.
    const Case cases[] = {
        {"sf_vscroll=1\nsf_hscroll=0\n", "Scroll frame SF has no window to scroll"},
        {"wnd_childs=LONE VBOX\nsf_vscroll=1\nsf_hscroll=0\n", "Scroll frame SF has no window to scroll"},
        {"wnd_childs=LIST_FRAME\nsf_vscroll=1\nsf_hscroll=0\n", "Scroll frame SF has no vertical slider: its child 2"},
        {"wnd_childs=LIST_FRAME BARE_BOX\nsf_vscroll=1\nsf_hscroll=0\n", "Scroll frame SF has no vertical slider"},
        {"wnd_childs=LIST_FRAME STATIC_BOX\nsf_vscroll=1\nsf_hscroll=0\n", "Scroll frame SF has no vertical slider"},
        {"wnd_childs=LIST_FRAME VBOX STATIC_BOX\nsf_vscroll=1\nsf_hscroll=1\n",
         "Scroll frame SF has no horizontal slider: its child 3"},
        {"wnd_childs=LIST_FRAME VBOX\nsf_vscroll=1\n", "Creation of window SF from template failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A new log for each case, opened before the template is built, so a line from an earlier
        // case cannot satisfy this one.
        lumo::test::ScopedCurrentLog log;
        Use(c.keys);
        EXPECT_THROW(holder.CreateCoreFromTemplate(&ini, "SF"), Exception);
        // The text may stand anywhere in a line, and other lines may come before or after it.
        bool found = false;
        for (const std::string& line : log.Lines())
            found = found || line.find(c.line) != std::string::npos;
        EXPECT_TRUE(found) << c.line;
    }
}

} // namespace
