// The EDIT control driven as a user drives it: keys, characters and the
// mouse injected on the headless display. One table follows the behaviour
// table of the control, row by row.
#include "Fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace lumo::test {
namespace {

namespace hl = platform::headless;

using Step = std::function<void(HWND edit)>;

// The text is captured by value, because steps are built with the table of cases and run later,
// when the original string is gone.
Step Type(std::string text) { return [text](HWND) { hl::Type(text); }; }
Step Press(UINT vk) { return [vk](HWND) { hl::Key(vk); }; }
// The whole chord is queued before the loop runs, as fast typing arrives:
// the control must see the modifier as of each key's own message.
Step With(UINT modifier, UINT vk)
{
    // For Ctrl+C this queues Ctrl down, C down and up, Ctrl up. Nothing is handled here; the test
    // that runs the step pumps the messages afterwards.
    return [modifier, vk](HWND) {
        hl::KeyDown(modifier);
        hl::Key(vk);
        hl::KeyUp(modifier);
    };
}
Step Shift(UINT vk) { return With(VK_SHIFT, vk); }
Step Ctrl(UINT vk) { return With(VK_CONTROL, vk); }
// A control character as the keyboard translation makes it (Ctrl+C is 3).
Step Char(char c) { return [c](HWND) { hl::Type(std::string(1, c)); }; }
// SendMessage calls the control at once, ahead of input still in the queue. A pointer passed in lp
// is stored as a number, so what it points to must live until the step runs; the table passes a
// string literal.
Step Send(UINT msg, WPARAM wp, LPARAM lp)
{
    return [=](HWND edit) { SendMessage(edit, msg, wp, lp); };
}
// Mouse: x as a client coordinate, -1 for the far right.
int ClientX(HWND edit, int x)
{
    RECT rc{};
    GetClientRect(edit, &rc);
    // A negative x gives a point two pixels inside the right edge: 198 for a client width of 200.
    // Behind a short text, this is past its last character.
    return x < 0 ? rc.right - 2 : x;
}
Step Click(int x, bool shift = false)
{
    return [=](HWND edit) {
        // The height of 5 pixels lies in the first line of text.
        POINT p = ControlsTest::Screen(edit, ClientX(edit, x), 5);
        if (shift)
            hl::KeyDown(VK_SHIFT);
        hl::Click(p.x, p.y);
        if (shift)
            hl::KeyUp(VK_SHIFT);
    };
}
// Both clicks hit the same point, as a double click requires. The loop runs between them so that
// the first is handled by itself, and the second is left for the caller to pump.
Step DoubleClick(int x)
{
    return [=](HWND edit) {
        POINT p = ControlsTest::Screen(edit, ClientX(edit, x), 5);
        hl::Click(p.x, p.y);
        hl::RunPending();
        hl::Click(p.x, p.y);
    };
}
Step Drag(int from_x, int to_x)
{
    // The loop runs after the press and after each move, so the control sees the button go down at
    // the start and the pointer pass the middle before it reaches the end. The release is left in
    // the queue for the caller.
    return [=](HWND edit) {
        POINT a = ControlsTest::Screen(edit, ClientX(edit, from_x), 5);
        POINT b = ControlsTest::Screen(edit, ClientX(edit, to_x), 5);
        hl::MoveMouse(a.x, a.y);
        hl::PressButton(0);
        hl::RunPending();
        hl::MoveMouse((a.x + b.x) / 2, a.y);
        hl::RunPending();
        hl::MoveMouse(b.x, b.y);
        hl::RunPending();
        hl::ReleaseButton(0);
    };
}

// Pixels of the screen are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
COLORREF ScreenColour(POINT p)
{
    // Red and blue change places: the pixel 0x00C80000 gives RGB(200, 0, 0), which is stored as
    // 0x000000C8.
    DWORD px = hl::ScreenPixel(p.x, p.y);
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

struct EditCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only characters that GoogleTest accepts in names.
    const char* name;
    DWORD style;
    const char* text;
    // The selection set before the first step. Positions count a line break as two, so in
    // "ab\r\ncd" the second line begins at 4.
    DWORD anchor, caret;
    std::vector<Step> steps;
    const char* expected;
    // The selection as EM_GETSEL reports it, lower end first. Extending back from 3 to 1 is
    // therefore expected as 1 and 3, although the caret is at 1.
    DWORD sel_start, sel_end;
    // Typing reports each character by itself, so "abc" counts 3, while a paste counts 1 whatever
    // its length.
    int changes;  // EN_CHANGE notifications
};

std::string TextOf(HWND edit)
{
    // The buffer has room for the terminating zero that GetWindowText writes, and the last resize
    // drops it again. An empty control works with a buffer of one byte.
    int n = GetWindowTextLength(edit);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(edit, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

class EditBehaviour : public ControlsTest, public testing::WithParamInterface<EditCase> {};

// Each case sets text, focus and selection, plays its steps, then compares the text, the selection
// and the number of changes.
TEST_P(EditBehaviour, FollowsTheBehaviourTable)
{
    const EditCase& c = GetParam();
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND edit = MakeEdit(parent, c.style, c.text, 10, 10, 200, 60);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, c.anchor, c.caret);
    hl::RunPending();
    // Creating, focusing and selecting are over by now, so whatever they reported does not count
    // towards the changes of the steps.
    ClearLog();
    for (const Step& step : c.steps) {
        step(edit);
        // Input of one step must be handled before the next begins. Otherwise a message sent
        // directly, such as WM_PASTE, would overtake keys still in the queue.
        hl::RunPending();
    }
    EXPECT_EQ(TextOf(edit), c.expected);
    DWORD start = 0, end = 0;
    // The positions are taken through the two pointers, because the return value has only 16 bits
    // for each.
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.sel_start);
    EXPECT_EQ(end, c.sel_end);
    int changes = 0;
    for (WORD code : Notifications())
        changes += code == EN_CHANGE;
    EXPECT_EQ(changes, c.changes);
}

const DWORD ML = ES_MULTILINE;
const DWORD RO = ES_READONLY;

// In CutAndPasteTwice the cut leaves "def", and two pastes make "abcabcdef" with the caret at 6:
// three changes. In CopyAndPaste, End drops the selection first, so the paste appends instead of
// replacing. ClipboardMessages pastes "ab" over itself: the text stays the same, yet it counts as
// a change and the caret goes to 2. ReplaceSelByProgramInReadOnly shows that read-only stops the
// user, not the program.
INSTANTIATE_TEST_SUITE_P(
    Edit, EditBehaviour,
    testing::Values(
        EditCase{"TypingInserts", 0, "", 0, 0, {Type("abc")}, "abc", 3, 3, 3},
        EditCase{"UppercaseStyle", ES_UPPERCASE, "", 0, 0, {Type("Ab1")}, "AB1", 3, 3, 3},
        EditCase{"TypingReplacesSelection", 0, "hello", 0, 5, {Type("x")}, "x", 1, 1, 1},
        EditCase{"TypedUtf8IsOneCharacter", 0, "", 0, 0, {Type("\xc3\xa9"), Press(VK_LEFT)}, "\xc3\xa9", 0, 0, 1},
        EditCase{"BackspaceBeforeCaret", 0, "abc", 2, 2, {Press(VK_BACK)}, "ac", 1, 1, 1},
        EditCase{"BackspaceOverLineBreak", ML, "a\r\nb", 3, 3, {Press(VK_BACK)}, "ab", 1, 1, 1},
        EditCase{"DeleteRemovesSelection", 0, "abcdef", 1, 4, {Press(VK_DELETE)}, "aef", 1, 1, 1},
        EditCase{"DeleteAfterCaret", 0, "abc", 0, 0, {Press(VK_DELETE)}, "bc", 0, 0, 1},
        EditCase{"LeftCollapsesSelection", 0, "abcdef", 1, 4, {Press(VK_LEFT)}, "abcdef", 1, 1, 0},
        EditCase{"RightCollapsesSelection", 0, "abcdef", 1, 4, {Press(VK_RIGHT)}, "abcdef", 4, 4, 0},
        EditCase{"ShiftRightExtends", 0, "abcdef", 2, 2, {Shift(VK_RIGHT), Shift(VK_RIGHT)}, "abcdef", 2, 4, 0},
        EditCase{"ShiftLeftExtendsBack", 0, "abcdef", 3, 3, {Shift(VK_LEFT), Shift(VK_LEFT)}, "abcdef", 1, 3, 0},
        EditCase{"ShiftHomeSelectsToStart", 0, "abcdef", 4, 4, {Shift(VK_HOME)}, "abcdef", 0, 4, 0},
        EditCase{"EndThenHome", 0, "abc", 1, 1, {Press(VK_END)}, "abc", 3, 3, 0},
        EditCase{"HomeOfSecondLine", ML, "ab\r\ncd", 6, 6, {Press(VK_HOME)}, "ab\r\ncd", 4, 4, 0},
        EditCase{"CtrlEndOfText", ML, "ab\r\ncd", 0, 0, {Ctrl(VK_END)}, "ab\r\ncd", 6, 6, 0},
        EditCase{"CtrlRightNextWord", 0, "one two three", 0, 0, {Ctrl(VK_RIGHT)}, "one two three", 4, 4, 0},
        EditCase{"DownKeepsColumn", ML, "abc\r\nabc", 1, 1, {Press(VK_DOWN)}, "abc\r\nabc", 6, 6, 0},
        EditCase{"DownInSingleLineMovesRight", 0, "abc", 1, 1, {Press(VK_DOWN)}, "abc", 2, 2, 0},
        EditCase{"ReadOnlyRefusesEditing", RO, "fixed", 5, 5,
                 {Type("x"), Press(VK_BACK), Press(VK_DELETE), Char(0x16)}, "fixed", 5, 5, 0},
        EditCase{"ReadOnlyStillSelects", RO, "fixed", 5, 5, {Shift(VK_LEFT)}, "fixed", 4, 5, 0},
        EditCase{"EnterInMultiline", ML, "ab", 1, 1, {Press(VK_RETURN)}, "a\r\nb", 3, 3, 1},
        EditCase{"EnterInSingleLineIgnored", 0, "ab", 1, 1, {Press(VK_RETURN), Press(VK_TAB)}, "ab", 1, 1, 0},
        EditCase{"CopyAndPaste", 0, "abc", 0, 3, {Char(0x03), Press(VK_END), Char(0x16)}, "abcabc", 6, 6, 1},
        EditCase{"CtrlKeysCopyAndPaste", 0, "abc", 0, 3, {Ctrl('C'), Press(VK_END), Ctrl('V')}, "abcabc", 6, 6, 1},
        EditCase{"CutAndPasteTwice", 0, "abcdef", 0, 3, {Char(0x18), Char(0x16), Char(0x16)}, "abcabcdef", 6, 6, 3},
        EditCase{"ClipboardMessages", 0, "abcdef", 0, 2, {Send(WM_COPY, 0, 0), Send(WM_PASTE, 0, 0)}, "abcdef", 2, 2,
                 1},
        EditCase{"CtrlASelectsAll", 0, "abc", 1, 1, {Char(0x01)}, "abc", 0, 3, 0},
        EditCase{"LimitStopsTyping", 0, "", 0, 0, {Send(EM_LIMITTEXT, 2, 0), Type("abc")}, "ab", 2, 2, 2},
        EditCase{"ReplaceSelByProgramInReadOnly", RO, "ab", 1, 1,
                 {Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"))}, "aXYb", 3, 3, 1},
        EditCase{"ClickPlacesCaret", 0, "abcdef", 3, 3, {Click(0)}, "abcdef", 0, 0, 0},
        EditCase{"ShiftClickExtends", 0, "abcdef", 2, 2, {Click(-1, true)}, "abcdef", 2, 6, 0},
        EditCase{"DragSelects", 0, "abcdef", 3, 3, {Drag(0, -1)}, "abcdef", 0, 6, 0},
        EditCase{"DoubleClickSelectsWord", 0, "one two", 0, 0, {DoubleClick(-1)}, "one two", 4, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class EditControl : public ControlsTest {};

TEST_F(EditControl, NotifiesTheParentInOrder)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND edit = MakeEdit(parent, 0, "", 10, 10, 200, 24);
    // The log is cleared before the focus moves, so EN_SETFOCUS has to be the first entry.
    ClearLog();
    SetFocus(edit);
    hl::Type("a");
    hl::RunPending();
    SetFocus(parent);
    hl::RunPending();
    // The whole list is compared, so a missing, extra or misplaced notification fails. EN_UPDATE
    // comes before EN_CHANGE for the one typed character.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
    for (const Message& m : Log({WM_COMMAND})) {
        // WM_COMMAND carries the control's id in the low word of wParam and its window in lParam;
        // the notification code is in the high word.
        EXPECT_EQ(LOWORD(m.wParam), 7);
        EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), edit);
    }
    // A single-line edit reports text set by program, a multi-line one not.
    ClearLog();
    SetWindowText(edit, "new");
    HWND multi = MakeEdit(parent, ES_MULTILINE, "", 10, 40, 200, 40);
    SetWindowText(multi, "new");
    // The one pair comes from the single-line edit. Neither creating the multi-line edit nor
    // setting its text adds anything.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditControl, ReportsTheLimit)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND edit = MakeEdit(parent, 0, "", 10, 10, 200, 24);
    SendMessage(edit, EM_LIMITTEXT, 1, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 1);
    SetFocus(edit);
    hl::RunPending();
    ClearLog();
    hl::Type("ab");
    hl::RunPending();
    // The "a" fits the limit of 1 and gives the first two entries. The "b" is refused and gives
    // EN_MAXTEXT alone, with no update or change.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
}

TEST_F(EditControl, DefaultLimitCutsTypedAndPastedTextButNotTextSetByProgram)
{
    // A pasted 1 MiB text stops at the default limit with EN_MAXTEXT, and
    // typing beyond it inserts nothing; a 100,000-line text set by program
    // stays whole and scrolls to its end.
    HWND parent = MakeParent(100, 100, 300, 200);
    std::string big;
    // This makes 131,072 groups of ten characters, 1,310,720 in all, far beyond the default limit
    // of 32,767.
    for (int i = 0; i < (1 << 17); ++i)
        big += "abcdefghi ";
    HWND source = MakeEdit(parent, ES_MULTILINE, big.c_str(), 10, 10, 200, 60);
    EXPECT_EQ(GetWindowTextLength(source), static_cast<int>(big.size()));
    // The range 0 to -1 selects the whole text, which is what WM_COPY then puts on the clipboard.
    SendMessage(source, EM_SETSEL, 0, -1);
    SendMessage(source, WM_COPY, 0, 0);
    HWND edit = MakeEdit(parent, ES_MULTILINE | WS_VSCROLL, "", 10, 80, 200, 60);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 32767);
    SetFocus(edit);
    hl::RunPending();
    ClearLog();
    // The step is called by hand here and only queues its input, so the paste character is handled
    // before the "z" once the loop runs.
    Char(0x16)(edit);
    hl::Type("z");
    hl::RunPending();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 32,767 characters.
    EXPECT_TRUE(TextOf(edit) == big.substr(0, 32767));
    // The paste inserts what fits and reports the first three codes. The "z" finds no room and
    // adds only the second EN_MAXTEXT.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_MAXTEXT}));
    // A limit of 0 asks for the largest one, which reads back as 0x7FFFFFFE.
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);

    std::string lines;
    for (int i = 0; i < 100000; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    SetWindowText(edit, lines.c_str());
    EXPECT_EQ(GetWindowTextLength(edit), static_cast<int>(lines.size()));
    // Each of the 100,000 lines ends in a line break, so an empty line follows the last one and
    // the count is one higher.
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 100001);
    Ctrl(VK_END)(edit);
    hl::RunPending();
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &si));
    // The scroll range counts lines from 0, so its maximum is the index of the last line.
    EXPECT_EQ(si.nMax, 100000);
    // At the end of the text the last page is full: with a page of 4 lines, the first visible one
    // would be 99,997.
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 100001 - static_cast<int>(si.nPage));
}

TEST_F(EditControl, ScrollsByProgramAndWheel)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    HWND edit = MakeEdit(parent, ES_MULTILINE, text.c_str(), 10, 10, 150, 60);
    EXPECT_TRUE(SendMessage(edit, EM_LINESCROLL, 0, 5));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    LRESULT r = SendMessage(edit, EM_SCROLL, SB_LINEUP, 0);
    // EM_SCROLL returns the lines moved in its low word and TRUE in its high word. The low word is
    // signed, so it needs the cast to read as -1 for one line up.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(r)), -1);
    EXPECT_EQ(HIWORD(r), TRUE);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    // The pointer is over the edit and the edit has the focus, so the wheel reaches it whichever
    // of the two decides the target.
    POINT p = Screen(edit, 20, 20);
    hl::MoveMouse(p.x, p.y);
    SetFocus(edit);
    hl::Wheel(-1);  // towards the user: down
    hl::RunPending();
    // One wheel notch is three lines: 4 + 3 = 7.
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
    EXPECT_TRUE(SendMessage(edit, EM_LINESCROLL, 0, -100));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditControl, SelectionHiddenWithoutFocusUnlessNoHideSel)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND hiding = MakeEdit(parent, 0, "WWWW", 10, 10, 200, 24);
    HWND keeping = MakeEdit(parent, ES_NOHIDESEL, "WWWW", 10, 50, 200, 24);
    // Looks for one pixel of exactly the highlight colour in the left 60 by 24 pixels, where the
    // selected letters are drawn.
    auto highlighted = [](HWND edit) {
        COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 24; ++y)
                if (ScreenColour(ControlsTest::Screen(edit, x, y)) == highlight)
                    return true;
        return false;
    };
    SendMessage(hiding, EM_SETSEL, 0, -1);
    SendMessage(keeping, EM_SETSEL, 0, -1);
    SetFocus(hiding);
    hl::RunPending();
    EXPECT_TRUE(highlighted(hiding));
    // This edit does not have the focus even now; ES_NOHIDESEL alone keeps its selection visible.
    EXPECT_TRUE(highlighted(keeping));
    SetFocus(parent);
    hl::RunPending();
    EXPECT_FALSE(highlighted(hiding));
    EXPECT_TRUE(highlighted(keeping));
}

TEST_F(EditControl, MultiLineWrapsUnlessHorizontallyScrolled)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    const char* text = "one two three four five six seven eight";
    HWND wrapped = MakeEdit(parent, ES_MULTILINE, text, 10, 10, 60, 100);
    HWND scrolled = MakeEdit(parent, ES_MULTILINE | ES_AUTOHSCROLL, text, 80, 10, 60, 100);
    HWND single = MakeEdit(parent, 0, text, 150, 10, 60, 24);
    // The exact number of wrapped lines depends on the width of the font, so only a lower bound is
    // tested.
    EXPECT_GT(SendMessage(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    // ES_AUTOHSCROLL turns wrapping off, so a long text without line breaks stays on one line even
    // in a multi-line edit.
    EXPECT_EQ(SendMessage(scrolled, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(single, EM_GETLINECOUNT, 0, 0), 1);
    // Three joined lines are three lines of a multi-line edit; a single-line
    // edit keeps them whole on its one line.
    SetWindowText(scrolled, "first\r\nsecond\r\nthird");
    EXPECT_EQ(SendMessage(scrolled, EM_GETLINECOUNT, 0, 0), 3);
    SetWindowText(single, "first\r\nsecond");
    EXPECT_EQ(TextOf(single), "first\r\nsecond");
    EXPECT_EQ(SendMessage(single, EM_GETLINECOUNT, 0, 0), 1);
}

// One row per kind of edit: which message it asks its parent with, and which background results
// with and without an answer.
struct ColourCase {
    const char* name;
    DWORD style;
    bool answer;        // the parent answers with its brush
    UINT request;       // message the parent receives
    COLORREF background;
};

class EditColours : public ControlsTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(EditColours, AskTheParent)
{
    const ColourCase& c = GetParam();
    if (c.answer) {
        // The answer is prepared before any window exists, so the first painting already gets it.
        answer_brush_ = CreateSolidBrush(RGB(200, 0, 0));
        answer_text_ = RGB(0, 255, 0);
    }
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND edit = MakeEdit(parent, c.style, "WWWW", 10, 10, 200, 30);
    UpdateWindow(edit);
    hl::RunPending();
    auto asked = Log({WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC});
    ASSERT_FALSE(asked.empty());
    // The edit may ask more than once while it is painted, so the latest request is the one
    // checked. A read-only edit has to ask with WM_CTLCOLORSTATIC, as a static control does.
    EXPECT_EQ(asked.back().message, c.request);
    EXPECT_EQ(reinterpret_cast<HWND>(asked.back().lParam), edit);
    // This point is near the right edge, well past the four letters, so it shows the background
    // alone.
    EXPECT_EQ(ScreenColour(Screen(edit, 198, 2)), c.background);
    if (c.answer) {
        // The text is drawn in the DC's text colour the parent set.
        bool green = false;
        // The bounds are loose because smoothed letter edges mix text and background. The answered
        // background, red 200 and green 0, fails both tests and cannot pass for text.
        for (int x = 2; x < 60 && !green; ++x)
            for (int y = 2; y < 28 && !green; ++y) {
                COLORREF px = ScreenColour(Screen(edit, x, y));
                green = GetGValue(px) > 150 && GetRValue(px) < 100;
            }
        EXPECT_TRUE(green);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edit, EditColours,
    testing::Values(ColourCase{"EditableAnswered", 0, true, WM_CTLCOLOREDIT, RGB(200, 0, 0)},
                    ColourCase{"ReadOnlyAnswered", ES_READONLY, true, WM_CTLCOLORSTATIC, RGB(200, 0, 0)},
                    ColourCase{"EditableDefault", 0, false, WM_CTLCOLOREDIT, GetSysColor(COLOR_WINDOW)},
                    ColourCase{"ReadOnlyDefault", ES_READONLY | ES_MULTILINE, false, WM_CTLCOLORSTATIC,
                               GetSysColor(COLOR_BTNFACE)}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    DWORD style;
    // The edit is 300 pixels wide, so left, centred and right text must each stay within its own
    // third.
    int from, to;  // the text's ink lies within these client x
};

class EditAlignment : public ControlsTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(EditAlignment, PlacesTheTextInTheLine)
{
    const AlignCase& c = GetParam();
    HWND parent = MakeParent(100, 100, 340, 200);
    HWND edit = MakeEdit(parent, c.style, "IIII", 10, 10, 300, 30);
    UpdateWindow(edit);
    hl::RunPending();
    COLORREF background = GetSysColor(COLOR_WINDOW);
    // A value of -1 means that nothing was drawn. It fails the check on the first column, because
    // even the left-aligned case starts its range at 0.
    int first = -1, last = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 30; ++y)
            if (ScreenColour(Screen(edit, x, y)) != background) {
                if (first < 0)
                    first = x;
                // Columns are visited from left to right, so the latest one with ink is also the
                // rightmost. The test never gives the edit the focus, so there is no caret to be
                // taken for ink.
                last = x;
            }
    EXPECT_GE(first, c.from);
    EXPECT_LE(last, c.to);
}

INSTANTIATE_TEST_SUITE_P(Edit, EditAlignment,
                         testing::Values(AlignCase{"Left", ES_MULTILINE, 0, 100},
                                         AlignCase{"Center", ES_MULTILINE | ES_CENTER, 100, 200},
                                         AlignCase{"Right", ES_MULTILINE | ES_RIGHT, 200, 300},
                                         AlignCase{"RightSingleLine", ES_RIGHT, 200, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditControl, CaretBlinksByTimerWhileFocused)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND edit = MakeEdit(parent, ES_MULTILINE, "", 10, 10, 200, 60);
    SetFocus(edit);
    hl::RunPending();
    POINT caret = Screen(edit, 2, 5);  // the caret of an empty edit, left margin
    COLORREF on = ScreenColour(caret);
    // The test moves the clock instead of waiting. One step of 600 ms is enough for the caret to
    // change its state once, and a second step brings it back.
    hl::AdvanceClock(600);
    hl::RunPending();
    COLORREF off = ScreenColour(caret);
    EXPECT_NE(on, off);
    hl::AdvanceClock(600);
    hl::RunPending();
    EXPECT_EQ(ScreenColour(caret), on);
    // The caret is visible at this moment, so finding the background colour afterwards means that
    // losing the focus removed it, not that it had blinked off.
    SetFocus(parent);
    hl::RunPending();
    EXPECT_EQ(ScreenColour(caret), off);
}

TEST_F(EditControl, VerticalScrollBarScrollsTheText)
{
    HWND parent = MakeParent(100, 100, 300, 200);
    HWND edit = MakeEdit(parent, ES_MULTILINE | WS_VSCROLL, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", 10, 10, 150,
                         60);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &si));
    // Nine lines without a final line break have the indices 0 to 8.
    EXPECT_EQ(si.nMax, 8);
    EXPECT_GT(si.nPage, 0u);
    ClearLog();
    RECT bar{}, wr{};
    ASSERT_TRUE(platform::GetScrollBarRect(edit, platform::ScrollBarKind::Vertical, &bar));
    GetWindowRect(edit, &wr);
    // The bar's rectangle is relative to the window, so the window's screen position is added.
    // Three pixels above the bar's lower end is inside the arrow button.
    hl::Click(wr.left + (bar.left + bar.right) / 2, wr.top + bar.bottom - 3);  // the down arrow
    hl::RunPending();
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    // A click on the arrow moves one line and reports only EN_VSCROLL, since the text did not
    // change.
    EXPECT_EQ(Notifications(), std::vector<WORD>{EN_VSCROLL});
    // Keys keep the caret in view: Ctrl+End scrolls to the last page.
    SetFocus(edit);
    Ctrl(VK_END)(edit);
    hl::RunPending();
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 9 - static_cast<int>(si.nPage));
}

TEST_F(EditControl, ScrollBarShownAfterCreationFollowsTheText)
{
    // The way a window turns on a control's bar after creating it
    // (ShowScrollBar, then EnableScrollBar).
    HWND parent = MakeParent(100, 100, 300, 200);
    // The edit is created without WS_VSCROLL, so the scroll information read below exists because
    // of ShowScrollBar.
    HWND edit = MakeEdit(parent, ES_MULTILINE | ES_READONLY, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", 10, 10, 150, 60);
    ShowScrollBar(edit, SB_VERT, TRUE);
    EnableScrollBar(edit, SB_VERT, ESB_ENABLE_BOTH);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 7);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_GT(si.nPage, 0u);
    // A page smaller than the eight lines means that the bar has something to scroll; the range
    // and page come from text set before the bar was shown.
    EXPECT_LT(si.nPage, 8u);
}

} // namespace
} // namespace lumo::test
