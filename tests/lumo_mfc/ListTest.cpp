// The list boxes on the headless display: the current row driven by keys,
// wheel and mouse with the notifications it sends, scrolling to a row (a
// jump, or one pixel at a time), the scroll state records, the empty area,
// a list without a header, the header's sorting look and resizing, the
// listbox_frame's placement, and the templates the lists refuse.
#include "EngineTestSupport.h"

#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoListDataString.h>
#include <lumo_mfc/CLumoListHeadWnd.h>
#include <lumo_mfc/CLumoScrollState.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <platform/paths.h>
#include <platform/user_headless.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace headless = platform::headless;

namespace {

// Red sits in the high byte, the reverse of a COLORREF, to match the pixels read from the window
// image. The parts are not masked, so each must be within 0 to 255.
DWORD Rgb(int r, int g, int b) { return static_cast<DWORD>(r << 16 | g << 8 | b); }
constexpr DWORD kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;
const DWORD kDark = Rgb(10, 20, 30); // colour 1: the mini skin's pixel (0, 0)

// Colours 3 and 4; rect styles 1 to 4 fill with white, dark, red and blue;
// column style 1 (rows 16 pixels high) on white, 2 on dark, 3 with rows of
// no height, 4 on blue.
const std::string kStyles =
    "[COLORS]\nc03=255 0 0\nc04=0 0 255\n"
    "[FONTS]\nfont01_name=DejaVu Sans\nfont01_filename=DejaVuSans.ttf\nfont01_size=8\nfont01_bold=0\n"
    "font01_italic=0\nfont01_swiss=1\n"
    "[TEXT_ALIGNS]\nta01_halign=left\nta01_valign=top\n"
    "[RECT_STYLES]\nrect01_inherit=0\nrect01_penT=0\nrect01_penL=0\nrect01_penR=0\nrect01_penB=0\n"
    "rect01_thickT=0\nrect01_thickL=0\nrect01_thickR=0\nrect01_thickB=0\nrect01_fillcolor=2\n"
    "rect02_inherit=1\nrect02_fillcolor=1\nrect03_inherit=1\nrect03_fillcolor=3\nrect04_inherit=1\nrect04_fillcolor=4\n"
    "[COLLUMN_STYLES]\ncs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=1\ncs01_align=1\n"
    "cs01_hborder=2\ncs01_vborder=0\ncs01_minsize=10 16\ncs01_icon=0\ncs01_rect_style=1\n"
    "cs02_inherit=1\ncs02_color_fore=2\ncs02_rect_style=2\ncs03_inherit=1\ncs03_minsize=10 0\n"
    "cs04_inherit=1\ncs04_rect_style=4\n";

// The keys of a list box whose rows are drawn in column style `normal`.
std::string ListKeys(int normal = 1)
{
    // The styles are chosen to be told apart by pixel colour: normal rows white, selected rows
    // dark, and the area below the rows red. The refusal test passes 3 and 9 to get a style
    // without height and one that kStyles does not define.
    return "lb_coll_normal=" + std::to_string(normal) +
           "\nlb_coll_focused=2\nlb_coll_active=2\nlb_coll_selected=2\nlb_rect_focused=1\nlb_rect_fillempty=3\n";
}
// Must be defined ahead of kListFrame, which copies it while the globals of this file are
// initialised in order.
const std::string kListKeys = ListKeys();

// A row that makes the frame 200 pixels high (with the mini skin's band).
const std::string kSpace =
    "[SPACE]\nwnd_type=row\nwnd_stretchable=0\nwnd_mini_height=100\nwnd_normal_height=100\nwnd_minimized=0\n";

// LIST (ident 20): 50 rows r0 to r49 of 16 pixels in a 100 x 160 list at
// (10, 10) of the frame.
std::string FiftyRows()
{
    std::string rows;
    // The separator goes before every row but the first, giving r0#r1 and so on, so no empty row
    // appears at either end.
    for (int i = 0; i < 50; ++i)
        rows += (i ? "#r" : "r") + std::to_string(i);
    return "[LIST]\nwnd_type=listbox_static\nwnd_ident=20\nwnd_top=10\nwnd_left=10\nwnd_right=110\n"
           "wnd_bottom=170\n" +
           kListKeys + "listbox_data_type=cstring\nlistbox_data_source=" + rows + "\n";
}

// A frame that records what the windows with ident 20 and 30 report:
// the codes of the list's events, with the values that matter.
class RecordingFrame : public CLumoFrameWnd {
public:
    std::vector<std::string> notes;
    // Notes the event before the base class handles it, then passes it on unchanged, so recording
    // does not alter what the frame does. A right click keeps its three values and a key press its
    // first; the others keep just the code, which is why the expected notes read 513, 514 or 2027.
    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        // The ident of the last reporting window is the filter: 20 is the list and 30 the header
        // in the templates here.
        if (m_nLastIdent == 20 || m_nLastIdent == 30) {
            if (code == WM_RBUTTONDOWN)
                notes.push_back("516 " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
            else if (code == WM_KEYDOWN)
                notes.push_back("256 " + std::to_string(a));
            else if (code == WM_LBUTTONDOWN || code == WM_LBUTTONUP || code == LUMO_NC_LISTROW)
                notes.push_back(std::to_string(code));
        }
        return CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
    }
};

// A window linked to a list: keeps every scroll state record it gets.
class Recorder : public CLumoWnd {
public:
    std::vector<CLumoScrollState> records;
    // Copies the record, since the pointer is the sender's and need not outlive the call.
    void OnLinkedChange(CLumoScrollState* pState) override { records.push_back(*pState); }
    // The vertical positions, each run of equal ones once.
    std::vector<int> VerticalSteps() const
    {
        std::vector<int> steps;
        // Horizontal records are skipped, so one sent between two vertical ones does not break a
        // run. Positions 0, 1, 1, 2 come out as 0, 1, 2, while a later return to 0 would be listed
        // again.
        for (const CLumoScrollState& r : records)
            if (r.nKind == LUMO_SCROLL_VERTICAL && (steps.empty() || steps.back() != r.nPosition))
                steps.push_back(r.nPosition);
        return steps;
    }
};

// The helpers are public because the case tables below hold lambdas that take a ListTest
// reference, through which a derived test could not reach protected members.
class ListTest : public ::testing::Test {
public:
    lumo::test::SkinFolder folder{"list"};
    std::unique_ptr<RecordingFrame> frame;

protected:
    void SetUp() override
    {
        // With the virtual clock, timed behaviour does not depend on the speed of the machine.
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
    }
    void TearDown() override
    {
        // A test may stop in the middle of a drag, so both buttons are released while the frame
        // still exists to receive it.
        headless::ReleaseButton(0);
        headless::ReleaseButton(1);
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
        // Mouse tracking is static state of the class and would outlive the frame into the next
        // test.
        CLumoFrameWnd::SetMouseTracking(false);
    }

public:
    // Rebuilds everything, so a test can call it once per case. The old frame is destroyed and its
    // messages are run before the engine is reset, and the skin is written before the new frame
    // loads it.
    void Show(const std::string& childs, const std::string& templates)
    {
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
        frame = std::make_unique<RecordingFrame>();
        lumo::test::WriteMiniSkin(folder, "SPACE " + childs, kSpace + kStyles + templates);
        // A failed assertion leaves just this function, not the calling test, so callers check
        // their window pointers themselves.
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        // Lets activation and the first painting finish, so that pixels can be read straight after
        // Show.
        headless::RunPending();
    }
    template <class T = CLumoListBoxWnd>
    T* Wnd(int ident)
    {
        // Gives null when the window found is not of type T, so a template that built the wrong
        // class is caught by the caller's assertion.
        return dynamic_cast<T*>(frame->FindByIdent(ident));
    }
    POINT Screen(CWnd* wnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(wnd->m_hWnd, &p);
        return p;
    }
    void MoveTo(CWnd* wnd, int x, int y)
    {
        // The simulated mouse takes screen coordinates. The point may lie outside the window,
        // which the drag tests use.
        const POINT p = Screen(wnd, x, y);
        headless::MoveMouse(p.x, p.y);
        headless::RunPending();
    }
    void Press(int button = 0)
    {
        // Button 0 is the left one and 1 the right one.
        headless::PressButton(button);
        headless::RunPending();
    }
    void Release(int button = 0)
    {
        headless::ReleaseButton(button);
        headless::RunPending();
    }
    void Key(UINT vk)
    {
        headless::Key(vk);
        headless::RunPending();
    }
    // A pixel of a window's client area, on the frame's backing store.
    DWORD Pixel(CWnd* wnd, int x, int y)
    {
        POINT p{x, y};
        ::MapWindowPoints(wnd->m_hWnd, frame->m_hWnd, &p, 1);
        // The image is read as it stands, so outstanding paint messages must have been run first.
        return headless::WindowImage(frame->m_hWnd).At(p.x, p.y);
    }
};

TEST_F(ListTest, KeysWheelAndMouseMoveTheCurrentRow)
{
    using Act = std::function<void(ListTest&, CLumoListBoxWnd*)>;
    // A step made by key or wheel notch is reported twice, while Home, End and a mouse click
    // report once each. Page down from no row therefore gives 16 notes for its eight steps to row
    // 7, and End followed by Home gives two.
    const std::vector<std::string> kTwo(2, "2027");
    // Row -1 stands for no current row. The scroll position defaults to 0, so just the panning
    // case names one. The menu key's click lands in the middle of the current row: row 2 gives y =
    // 2 * 16 + 8 = 40.
    struct Case {
        const char* what;
        int start;
        Act act;
        int current;
        std::vector<std::string> notes;
        int scrollY = 0;
    } cases[] = {
        {"page down from no row", -1, [](ListTest& t, CLumoListBoxWnd*) { t.Key(VK_NEXT); }, 7,
         std::vector<std::string>(16, "2027")},
        {"end, then home", -1, [](ListTest& t, CLumoListBoxWnd*) {
             t.Key(VK_END);
             t.Key(VK_HOME);
         },
         0, kTwo},
        {"down, then up at the top", -1, [](ListTest& t, CLumoListBoxWnd*) {
             t.Key(VK_DOWN);
             // Row 0 cannot move up, yet the key still adds one report, which makes three with the
             // two from the step down.
             t.Key(VK_UP);
         },
         0, {"2027", "2027", "2027"}},
        {"insert acts as down", -1, [](ListTest& t, CLumoListBoxWnd*) { t.Key(VK_INSERT); }, 0, kTwo},
        {"the menu key clicks right on the current row", 2, [](ListTest& t, CLumoListBoxWnd*) { t.Key(VK_APPS); },
         2, {"516 0 33 40", "256 93"}},
        {"other keys are reported", -1, [](ListTest& t, CLumoListBoxWnd*) { t.Key('A'); }, -1, {"256 65"}},
        {"the wheel up one notch", 5, [](ListTest&, CLumoListBoxWnd*) {
             headless::Wheel(1);
             headless::RunPending();
         },
         4, kTwo},
        {"half a notch moves nothing", 5, [](ListTest&, CLumoListBoxWnd* list) {
             // The high word carries the wheel distance, and 60 is half of the standard notch of
             // 120. The message is posted directly because the wheel helper is given whole
             // notches.
             list->PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
             headless::RunPending();
         },
         5, {}},
        {"the wheel down two notches", 5, [](ListTest&, CLumoListBoxWnd*) {
             headless::Wheel(-2);
             headless::RunPending();
         },
         7, {"2027", "2027", "2027", "2027"}},
        {"a click", -1, [](ListTest& t, CLumoListBoxWnd* list) {
             // y = 53 falls in row 53 / 16 = 3.
             t.MoveTo(list, 20, 3 * 16 + 5);
             t.Press();
             t.Release();
         },
         3, {"2027", "513", "514"}},
        {"a right click", -1, [](ListTest& t, CLumoListBoxWnd* list) {
             t.MoveTo(list, 20, 4 * 16 + 5);
             t.Press(1);
             t.Release(1);
         },
         4, {"2027", "516 2 20 69"}},
        {"released right of the list while captured", -1, [](ListTest& t, CLumoListBoxWnd* list) {
             t.MoveTo(list, 50, 20);
             t.Press();
             t.MoveTo(list, 51, 20); // the drag takes the capture
             // The list is 100 pixels wide, so x = 150 reaches it through the capture alone. The
             // release at y = 40 selects row 2, which explains the second 2027 before the 514.
             t.MoveTo(list, 150, 40);
             t.Release();
         },
         2, {"2027", "513", "2027", "514"}},
        {"dragging pans and the release selects", -1, [](ListTest& t, CLumoListBoxWnd* list) {
             t.MoveTo(list, 50, 150);
             t.Press();
             // The first move after the press starts the drag, so tracking and capture are checked
             // here, not straight after the press.
             t.MoveTo(list, 50, 140);
             EXPECT_TRUE(CLumoFrameWnd::IsMouseTracking());
             EXPECT_EQ(::GetCapture(), list->m_hWnd);
             // The content follows the pointer from 150 to -250, which scrolls by 400. The release
             // above the list picks the row at its top edge, 400 / 16 = 25.
             t.MoveTo(list, 50, -250); // 400 pixels up in all
             t.Release();
             EXPECT_FALSE(CLumoFrameWnd::IsMouseTracking());
             EXPECT_EQ(::GetCapture(), nullptr);
         },
         25, {"2027", "513", "2027", "514"}, 400},
        {"losing the capture ends the drag", -1, [](ListTest& t, CLumoListBoxWnd* list) {
             t.MoveTo(list, 50, 20);
             t.Press();
             t.MoveTo(list, 51, 20);
             ASSERT_TRUE(CLumoFrameWnd::IsMouseTracking());
             ::SetCapture(t.frame->m_hWnd);
             // Another window taking the capture must end the tracking even though the button is
             // still down.
             EXPECT_FALSE(CLumoFrameWnd::IsMouseTracking());
             ::ReleaseCapture();
             // The button comes up after the drag has ended. It is still reported as 514, but row
             // 1 stays current and no further 2027 appears.
             t.Release();
         },
         1, {"2027", "513", "514"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show("LIST", FiftyRows());
        auto* list = Wnd(20);
        ASSERT_TRUE(list);
        // Keys go to the window with the focus, so the list needs it before the action runs.
        list->SetFocus();
        list->SetCurrent(c.start, FALSE);
        headless::RunPending();
        // Clears what setting the start row may have reported, so the notes hold the action's
        // events alone.
        frame->notes.clear();
        c.act(*this, list);
        EXPECT_EQ(list->GetCurrent(), c.current);
        EXPECT_EQ(frame->notes, c.notes);
        EXPECT_EQ(list->m_nScrollY, c.scrollY);
    }
}

TEST_F(ListTest, ScrollingToARowJumpsFarAndStepsNearWithLinkedRecords)
{
    Show("LIST", FiftyRows());
    auto* list = Wnd(20);
    ASSERT_TRUE(list);
    Recorder linked;
    // The recorder stands where a scroll bar would: it receives each record the list sends to its
    // linked windows.
    list->m_linked.Add(&linked);

    list->UpdateScrollState();
    ASSERT_EQ(linked.records.size(), 2u);
    // These references point into the vector, so they may be read just until the clear below.
    const CLumoScrollState& v = linked.records[0];
    EXPECT_EQ((std::vector<int>{v.nKind, v.nTotal, v.nVisible, v.nPosition, v.nLineStep, v.nPageStep}),
              (std::vector<int>{LUMO_SCROLL_VERTICAL, 800, 160, 0, 16, 144}));
    const CLumoScrollState& h = linked.records[1];
    EXPECT_EQ((std::vector<int>{h.nKind, h.nTotal, h.nVisible, h.nPosition, h.nLineStep, h.nPageStep}),
              (std::vector<int>{LUMO_SCROLL_HORIZONTAL, 100, 100, 0, 5, 20}));

    // Row 40 lies 496 pixels down: one jump.
    linked.records.clear();
    // Row 40 ends at 41 * 16 = 656, and 656 - 160 = 496 brings its bottom edge to the bottom of
    // the list.
    list->ShowRow(40, FALSE);
    EXPECT_EQ(linked.VerticalSteps(), (std::vector<int>{496}));
    // Going up, the row is aligned with the top edge instead, which for row 0 is position 0.
    list->ShowRow(0, FALSE);
    EXPECT_EQ(list->m_nScrollY, 0);

    // Row 12 ends 48 pixels below the window: 48 steps of one pixel.
    linked.records.clear();
    // Row 12 ends at 13 * 16 = 208, and 208 - 160 = 48. Each pixel of the way sends its own
    // record, so linked windows move along with the list.
    list->ShowRow(12, FALSE);
    std::vector<int> oneByOne;
    for (int y = 1; y <= 48; ++y)
        oneByOne.push_back(y);
    EXPECT_EQ(linked.VerticalSteps(), oneByOne);

    // Made current while its top shows at the bottom, row 12 scrolls into
    // view in 8 steps; what they leave on the screen is what a full
    // repaint draws.
    CLumoScrollState back{LUMO_SCROLL_VERTICAL, 0, 0, 40, 0, 0};
    // Plays the part of a linked scroll bar that moves the list to position 40, where the window
    // shows content pixels 40 to 199 and row 12 begins at 192.
    list->OnLinkedChange(&back);
    // Paints at position 40 first, so the steps start from a screen that matches the list's state.
    headless::RunPending();
    linked.records.clear();
    list->SetCurrent(12, FALSE);
    EXPECT_EQ(linked.VerticalSteps(), (std::vector<int>{41, 42, 43, 44, 45, 46, 47, 48}));
    headless::RunPending();
    // Keeps a copy of the screen as the steps left it. The forced repaint then redraws the whole
    // list, and any strip that scrolling left stale would make the two images differ.
    const platform::Image stepped = headless::WindowImage(frame->m_hWnd);
    list->Invalidate(FALSE);
    list->UpdateWindow();
    EXPECT_TRUE(stepped == headless::WindowImage(frame->m_hWnd));
    // The current row's focus rectangle: dotted over its white row.
    EXPECT_EQ(Pixel(list, 0, 160 - 16), 0x000000u);
    // At scroll position 48 row 12 starts at 192 - 48 = 144, the last 16 pixels of the list. A
    // black pixel beside a white one shows that the line is dotted.
    EXPECT_EQ(Pixel(list, 1, 160 - 16), kWhite);
    // The recorder is a local and goes before the frame does, so the list must drop its pointer
    // here.
    list->m_linked.RemoveAll();
}

TEST_F(ListTest, AnEmptyListFillsWithTheEmptyAreaStyle)
{
    Show("EMPTY", "[EMPTY]\nwnd_type=listbox_static\nwnd_ident=20\nwnd_top=10\nwnd_left=10\nwnd_right=60\n"
                  "wnd_bottom=60\n" +
                      kListKeys + "listbox_data_type=cstring\nlistbox_data_source=\"\"\n");
    auto* list = Wnd(20);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetRowCount(), 0);
    // The points are the corners, edge middles and centre of the 50 x 50 list, so an unfilled
    // margin would show up too.
    for (int x : {0, 25, 49})
        for (int y : {0, 25, 49})
            EXPECT_EQ(Pixel(list, x, y), kRed) << x << "," << y;
    // The right edge is exclusive: x = 60 is the first frame pixel beside the list.
    EXPECT_EQ(Pixel(frame.get(), 60, 30), kDark) << "the frame beside it";
}

// Without a header a list box has no columns: each row's first cell spans
// the client width, and so does the focus rectangle.
TEST_F(ListTest, AListWithoutAHeaderDrawsOneCellAcrossTheWidth)
{
    Show("BARE", "[BARE]\nwnd_type=listbox\nwnd_ident=20\nwnd_top=10\nwnd_left=10\nwnd_right=110\nwnd_bottom=60\n" +
                     kListKeys);
    auto* list = Wnd(20);
    ASSERT_TRUE(list);
    CLumoListDataString data;
    data.Load("alpha\nbeta");
    // The list is handed a pointer to a local source, which has to stay alive while the list may
    // paint from it.
    list->m_pData = &data;
    list->SetCurrent(0, FALSE);
    list->Invalidate(FALSE);
    headless::RunPending();
    // The content width is the sum of the header's columns, so it is 0 without a header even
    // though the rows are drawn across the client area.
    EXPECT_EQ(list->m_nContentWidth, 0);
    EXPECT_EQ(Pixel(list, 0, 0), 0x000000u);
    // The dots fall on even pixels, so 98 is the last dot in a list 100 pixels wide.
    EXPECT_EQ(Pixel(list, 98, 0), 0x000000u);
    bool text = false;
    // Searches the second row because it is not current: with no focus dots there, a pixel that is
    // not white must come from the text.
    for (int x = 2; x < 40 && !text; ++x)
        for (int y = 1; y < 15 && !text; ++y)
            text = Pixel(list, x, 16 + y) != kWhite;
    EXPECT_TRUE(text) << "the second row's text";
    EXPECT_EQ(Pixel(list, 50, 40), kRed) << "below the rows";
    // The data source is about to go out of scope while the list lives on until TearDown.
    list->m_pData = nullptr;
}

// LF at (100, 10, 199, 110): HEAD 18 pixels high with three columns of
// 30, 40 and 20 and two names, FLIST (ident 20) below it.
const std::string kListFrame =
    "[LF]\nwnd_type=listbox_frame\nwnd_top=10\nwnd_left=100\nwnd_right=199\nwnd_bottom=110\n"
    "lf_head_height=18\nwnd_childs=HEAD FLIST\n"
    "[HEAD]\nwnd_type=listbox_head\nwnd_ident=30\nlh_coll_normal=1\nlh_coll_selected_up=4\n"
    "lh_coll_selected_down=2\nlh_coll_names=\"A\" \"B\"\nlh_coll_sizes=30 40 20\n"
    "[FLIST]\nwnd_type=listbox\nwnd_ident=20\n" +
    kListKeys;

TEST_F(ListTest, TheFramePlacesTheHeaderOverTheListAndLinksThem)
{
    Show("LF", kListFrame);
    auto* head = Wnd<CLumoListHeadWnd>(30);
    auto* list = Wnd(20);
    ASSERT_TRUE(head && list);
    EXPECT_EQ(head->m_rect.left, 100);
    EXPECT_EQ(head->m_rect.top, 10);
    EXPECT_EQ(head->m_rect.right, 199);
    EXPECT_EQ(head->m_rect.bottom, 28);
    // The list starts where the header ends, 10 + 18 = 28, and takes the rest of the frame's
    // height.
    EXPECT_EQ(list->m_rect.top, 28);
    EXPECT_EQ(list->m_rect.bottom, 110);
    EXPECT_EQ(list->m_pHead, head);
    EXPECT_EQ(head->m_pList, list);
    // The sizes decide the number of columns; two names for three sizes still give three, adding
    // up to 30 + 40 + 20 = 90.
    EXPECT_EQ(head->GetColumnCount(), 3);
    EXPECT_EQ(list->m_nContentWidth, 90);
    // The header follows the list's horizontal scroll.
    CLumoScrollState moved{LUMO_SCROLL_HORIZONTAL, 0, 0, 20, 0, 0};
    list->OnLinkedChange(&moved);
    EXPECT_EQ(head->m_nScrollX, 20);
}

// Pixels are read in the header's bottom line, y = 17 of 18. The columns start at 0, 30 and 70, so
// x = 15, 45 and 80 fall in one column each. Dark means sorted down, blue sorted up and white not
// sorted.
TEST_F(ListTest, TheHeaderSortsInLookOnlyAndResizesColumns)
{
    Show("LF", kListFrame);
    auto* head = Wnd<CLumoListHeadWnd>(30);
    auto* list = Wnd(20);
    ASSERT_TRUE(head && list);
    // At first column 0 is the sort column, drawn sorted down.
    EXPECT_EQ(Pixel(head, 15, 17), kDark);
    EXPECT_EQ(Pixel(head, 45, 17), kWhite);
    EXPECT_EQ(Pixel(head, 80, 17), kWhite) << "the third column, without a name";

    // A click on column 1: it becomes the sort column, sorted up.
    MoveTo(head, 45, 5);
    Press();
    Release();
    EXPECT_EQ(head->m_nSortColumn, 1);
    EXPECT_EQ(head->m_nSortUp, 1);
    EXPECT_EQ(Pixel(head, 15, 17), kWhite);
    EXPECT_EQ(Pixel(head, 45, 17), kBlue);
    frame->notes.clear();

    // Dragging column 0's right edge: 15 pixels wider, then no narrower
    // than 16; the list's content width follows.
    MoveTo(head, 31, 5);
    Press();
    // Holds the index of the column being resized, or -1 when there is none. The press at x = 31
    // takes hold of the edge at 30, so an exact hit is not required.
    EXPECT_EQ(head->m_nResizing, 0);
    MoveTo(head, 46, 5);
    // The width grows by the pointer's way since the press: 30 + (46 - 31) = 45. The content width
    // becomes 45 + 40 + 20 = 105.
    EXPECT_EQ(head->m_widths[0], 45u);
    EXPECT_EQ(list->m_nContentWidth, 105);
    EXPECT_EQ(Pixel(head, 40, 17), kWhite);
    // Column 1 now covers 45 to 84, so its blue has moved right: x = 40 belongs to column 0 and x
    // = 50 to column 1.
    EXPECT_EQ(Pixel(head, 50, 17), kBlue);
    MoveTo(head, -60, 5);
    // The pointer's way would give 30 - 91 = -61, so the minimum of 16 applies.
    EXPECT_EQ(head->m_widths[0], 16u);
    Release();
    EXPECT_EQ(head->m_nResizing, -1);
    EXPECT_FALSE(CLumoFrameWnd::IsMouseTracking());
    EXPECT_EQ(head->m_nSortColumn, 1) << "resizing does not sort";
    // The header still reports the press and the release of a resize, so a receiver sees the same
    // two codes as for a click.
    EXPECT_EQ(frame->notes, (std::vector<std::string>{"513", "514"}));
}

// Row state operations through a data source that keeps states.
class StateData : public CLumoListDataString {
public:
    std::vector<int> states;
    CLumoListRow& GetRow(int i) override
    {
        // The base class supplies the text and the stored state is laid over it. An index outside
        // the states leaves the base's row as it came.
        CLumoListRow& row = CLumoListDataString::GetRow(i);
        if (i >= 0 && i < static_cast<int>(states.size()))
            row.nState = states[static_cast<size_t>(i)];
        return row;
    }
    // Keeps the state alone and drops the cells. An index outside the states throws, so the vector
    // must have an entry for each row that is written.
    void StoreRow(const CLumoListRow& row, int i) override { states.at(static_cast<size_t>(i)) = row.nState; }
};

TEST_F(ListTest, RowStatesChangeThroughTheDataSource)
{
    Show("LIST", FiftyRows());
    auto* list = Wnd(20);
    ASSERT_TRUE(list);
    StateData data;
    data.Load("a\nb\nc\nd");
    // One state per row of the text above, as StoreRow needs.
    data.states.assign(4, LUMO_ROW_NORMAL);
    list->m_pData = &data;
    constexpr int N = LUMO_ROW_NORMAL, S = LUMO_ROW_SELECTED;
    // The cases build on each other, since the states are not reset between them. The range
    // excludes its end: 1 to 3 selects rows 1 and 2. Toggling 0 to 2 then swaps rows 0 and 1, and
    // selecting one row leaves the others selected.
    struct Case {
        int from, to, mode;
        std::vector<int> states;
    } cases[] = {
        {1, 3, LUMO_ROWS_SELECT, {N, S, S, N}},
        {0, 2, LUMO_ROWS_TOGGLE, {S, N, S, N}},
        {3, 4, LUMO_ROWS_SELECT_ONE, {S, N, S, S}},
        {0, 4, LUMO_ROWS_DESELECT, {N, N, N, N}},
    };
    for (const Case& c : cases) {
        list->SetRowStates(c.from, c.to, c.mode);
        EXPECT_EQ(data.states, c.states) << c.mode;
    }
    // A right click toggles the row under it; a selected row is drawn in
    // the selected style.
    MoveTo(list, 20, 16 + 5);
    Press(1);
    Release(1);
    EXPECT_EQ(data.states[1], S);
    // x = 90 lies right of the one-letter text, so the pixel shows the row's background. Row 2
    // stays white, which shows that one row alone was toggled.
    EXPECT_EQ(Pixel(list, 90, 16 + 8), kDark);
    EXPECT_EQ(Pixel(list, 90, 2 * 16 + 8), kWhite);
    // Detaches the local data source before it goes out of scope.
    list->m_pData = nullptr;
}

TEST_F(ListTest, TheListsRefuseTemplatesTheyCannotShow)
{
    struct Case {
        // Each template lacks or spoils one thing, and the expected line is searched for in the
        // log, so the test covers the explanation as well as the refusal.
        const char* what;
        std::string keys;
        const char* line;
    } cases[] = {
        {"rows of no height", "wnd_type=listbox\n" + ListKeys(3),
         "WND template T: the rows have no height: column style 3 of lb_coll_normal has a minsize height of 0"},
        {"a normal style that does not exist", "wnd_type=listbox\n" + ListKeys(9),
         "WND template T: lb_coll_normal names column style 9, which does not exist"},
        {"a required key missing", "wnd_type=listbox\nlb_coll_normal=1\n", "Creation of window T from template failed"},
        {"no known data type", "wnd_type=listbox_static\n" + kListKeys +
                                   "listbox_data_type=table\nlistbox_data_source=x\n",
         "WND template T: listbox_data_type table names no data source (file or cstr)"},
        {"a file that cannot be read", "wnd_type=listbox_static\n" + kListKeys +
                                           "listbox_data_type=file\nlistbox_data_source=missing.txt\n",
         "missing.txt cannot be read"},
        {"a frame without a header first", "wnd_type=listbox_frame\nlf_head_height=10\nwnd_childs=FLIST FLIST\n",
         "WND template T: a listbox_frame needs a listbox_head as its first child"},
        {"a negative column width",
         "wnd_type=listbox_head\nlh_coll_normal=1\nlh_coll_selected_up=1\nlh_coll_selected_down=1\n"
         "lh_coll_names=\"A\"\nlh_coll_sizes=10 -5\n",
         "Value -5 of lh_coll_sizes in WND template T is outside 0 to 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Styles are loaded into the engine's shared state, so each case starts from a reset one.
        lumo::test::ResetEngine();
        // A log of its own for each case keeps a line written by an earlier case from satisfying a
        // later one.
        lumo::test::ScopedCurrentLog log;
        // The file also holds a valid list, FLIST, for the frame case to name as a child, so that
        // case fails over the missing header and not over an unknown window.
        folder.Put("t.ini", kStyles + "[FLIST]\nwnd_type=listbox\n" + kListKeys + "[T]\n" + c.keys);
        CLumoIni ini;
        ini.Load(folder.Path("t.ini").c_str());
        // The styles must be loaded before the window is created, because the list checks its
        // column style numbers against them.
        LoadSkinResources(&ini);
        CLumoWnd holder;
        EXPECT_THROW(holder.CreateCoreFromTemplate(&ini, "T"), Exception);
        const std::string all =
            lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
        // Searches for a part of the log, since other lines may stand around the expected one, and
        // prints the whole log on failure.
        EXPECT_NE(all.find(c.line), std::string::npos) << all;
    }
}

} // namespace
