// Control windows and edit fields: the edit keys as style bits, the titles
// as the initial text, the colours and font the frame gives the control,
// the mouse left to the control and the keys reported after it, and the
// scroll bars and class background of a plain control window.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoCtrlWnd.h>
#include <lumo_mfc/CLumoEditWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoSkinResources.h>
#include <platform/controls.h>
#include <platform/user_headless.h>
#include <win/controls.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace headless = platform::headless;

namespace {

DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); }

std::string TextOf(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return std::string(text);
}

// One input notification: code, ident, the first two values, and the
// sender's text when the frame received it.
struct Event {
    UINT code;
    int ident;
    int a, b;
    std::string text;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << "{" << e.code << ", " << e.ident << ", " << e.a << ", " << e.b << ", \"" << e.text << "\"}";
}

// A frame that records the mouse and key notifications it dispatches.
class RecordingFrame : public CLumoFrameWnd {
public:
    std::vector<Event> events;
    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        if (code >= WM_KEYFIRST && code <= WM_MOUSELAST && sender)
            events.push_back({code, m_nLastIdent, a, b, TextOf(sender)});
        return CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
    }
};

class EditTest : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"edit"};
    std::unique_ptr<RecordingFrame> frame = std::make_unique<RecordingFrame>();

    void SetUp() override
    {
        platform::InitControls();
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
    // The mini skin with the given frame children and templates, a white
    // font colour (c02), a brush of the frame's background colour (c01)
    // and a font, shown.
    void Show(const std::string& childs, const std::string& templates)
    {
        lumo::test::WriteMiniSkin(folder, childs,
                                  "[BRUSH_STYLES]\nbs01_color=1\nbs01_type=solid\n"
                                  "[FONTS]\nfont01_name=DejaVu Sans\nfont01_filename=DejaVuSans.ttf\n"
                                  "font01_size=10\nfont01_bold=1\nfont01_italic=0\nfont01_swiss=1\n" +
                                      templates);
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        headless::RunPending();
    }
    // Edit templates E0, E1, ... at y = 0, 12, ..., each with its keys.
    void ShowEdits(const std::vector<std::string>& keys)
    {
        std::string childs, templates;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string name = "E" + std::to_string(i);
            childs += name + " ";
            templates += "[" + name + "]\nwnd_type=edit\nwnd_pos=0 " + std::to_string(12 * i) +
                         "\nwnd_size=150 12\n" + keys[i] + "\n";
        }
        Show(childs, templates);
    }
    CLumoWnd* Wnd(int ident) { return frame->FindByIdent(ident); }
    CLumoEditWnd* Edit(size_t i)
    {
        return dynamic_cast<CLumoEditWnd*>(lumo::test::FindWnd(frame.get(), ("E" + std::to_string(i)).c_str()));
    }
    DWORD Pixel(int x, int y) { return headless::WindowImage(frame->m_hWnd).At(x, y); }
};

struct StyleCase {
    const char* keys;
    DWORD bits;
};

TEST_F(EditTest, EditKeysAddTheirStyleBits)
{
    const std::vector<StyleCase> cases = {
        {"", 0},
        {"edit_multiline=1", ES_MULTILINE},
        {"edit_multiline=0", 0},
        {"edit_align=right", ES_RIGHT},
        {"edit_align=Right", 0}, // the words compare with case: left-aligned
        {"edit_align=center", ES_CENTER},
        {"edit_align=left", 0},
        {"edit_align=right center", 0},
        {"edit_flags=uppercase", ES_UPPERCASE},
        {"edit_flags=Uppercase", 0},
        {"edit_read_only=1", ES_READONLY},
        {"edit_scroll_vertical=1", ES_AUTOVSCROLL},
        {"edit_scroll_horizontal=2", ES_AUTOHSCROLL},
        {"edit_multiline=1\nedit_align=center\nedit_flags=uppercase\nedit_read_only=1\nedit_scroll_vertical=1\n"
         "edit_scroll_horizontal=1",
         ES_MULTILINE | ES_CENTER | ES_UPPERCASE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL},
    };
    std::vector<std::string> keys;
    for (const StyleCase& c : cases)
        keys.push_back(c.keys);
    ShowEdits(keys);
    for (size_t i = 0; i < cases.size(); ++i) {
        CLumoEditWnd* edit = Edit(i);
        ASSERT_TRUE(edit && edit->m_hWnd) << cases[i].keys;
        EXPECT_EQ(edit->m_dwEditStyle, cases[i].bits) << cases[i].keys;
        // The real window is an edit control (it answers edit messages) with
        // exactly these edit styles.
        EXPECT_EQ(edit->SendMessage(EM_GETLIMITTEXT), 32767);
        EXPECT_EQ(edit->GetStyle() & 0xFFFF, cases[i].bits) << cases[i].keys;
        EXPECT_TRUE(edit->GetStyle() & WS_CHILD);
    }
}

struct TextCase {
    const char* keys;
    const char* text;
    int lines;
};

TEST_F(EditTest, TitlesAreTheInitialTextOneLineEach)
{
    const std::vector<TextCase> cases = {
        {"wnd_title=\"one\" \"two\" \"three\"\nedit_multiline=1", "one\r\ntwo\r\nthree", 3},
        // A single-line edit shows the joined text on its one line.
        {"wnd_title=\"one\" \"two\" \"three\"", "one\r\ntwo\r\nthree", 1},
        {"wnd_title=", "", 1},
        {"wnd_title=\"\"\nedit_multiline=1", "", 1},
        {"", "", 1},
    };
    std::vector<std::string> keys;
    for (const TextCase& c : cases)
        keys.push_back(c.keys);
    ShowEdits(keys);
    for (size_t i = 0; i < cases.size(); ++i) {
        CLumoEditWnd* edit = Edit(i);
        ASSERT_TRUE(edit && edit->m_hWnd) << cases[i].keys;
        EXPECT_EQ(TextOf(edit), cases[i].text) << cases[i].keys;
        EXPECT_EQ(edit->SendMessage(EM_GETLINECOUNT), cases[i].lines) << cases[i].keys;
    }
}

TEST_F(EditTest, FrameAnswersTheColourRequestFromTheControlKeys)
{
    // E0: read-only, multi-line, the skin's brush and text colour and font;
    // E1: the same without them, in the control's default colours.
    ShowEdits({"wnd_title=\"WWWW\"\nedit_multiline=1\nedit_read_only=1\nctrl_back_brush=1\nctrl_back_color=1\n"
               "ctrl_fore_color=2\nctrl_font=1",
               "wnd_title=\"WWWW\"\nedit_multiline=1\nedit_read_only=1"});
    CLumoEditWnd* skinned = Edit(0);
    CLumoEditWnd* plain = Edit(1);
    ASSERT_TRUE(skinned && plain);
    EXPECT_EQ(skinned->m_nCtlBackBrush, 0);
    EXPECT_EQ(skinned->m_nCtlTextColor, 1);
    EXPECT_EQ(plain->m_nCtlBackBrush, -1);
    const CLumoSkinResources& res = CLumoSkinResources::Get();
    EXPECT_EQ(reinterpret_cast<HFONT>(skinned->SendMessage(WM_GETFONT)), static_cast<HFONT>(*res.Font(0)));
    // The frame's answer is the skin's brush.
    CClientDC dc(skinned);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(frame->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                          reinterpret_cast<LPARAM>(skinned->m_hWnd))),
              static_cast<HBRUSH>(*res.Brush(0)));
    // Behind the text the brush, the text white; the plain edit in the
    // read-only system colour.
    EXPECT_EQ(Pixel(148, 10), Rgb(res.Color(0)));
    bool white = false;
    for (int x = 0; x < 60 && !white; ++x)
        for (int y = 0; y < 12 && !white; ++y)
            white = Pixel(x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white);
    EXPECT_EQ(Pixel(148, 22), Rgb(::GetSysColor(COLOR_BTNFACE)));
}

TEST_F(EditTest, MouseStaysWithTheControlAndKeysAreReportedAfterIt)
{
    Show("FIELD", "[FIELD]\nwnd_type=edit\nwnd_ident=70\nwnd_pos=20 20\nwnd_size=100 20\nwnd_title=\"xyz\"\n"
                  "wnd_tabstop=1\n");
    CLumoWnd* edit = Wnd(70);
    ASSERT_TRUE(edit && edit->m_hWnd);
    RECT frameRect{};
    ::GetWindowRect(frame->m_hWnd, &frameRect);
    POINT inside{96, 10}; // right of the text, in the edit's client area
    ::ClientToScreen(edit->m_hWnd, &inside);
    const POINT outside{inside.x + 40, inside.y + 30};

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<Event> events;
        const char* text;
    };
    const std::vector<Step> steps = {
        {"move over", [&] { headless::MoveMouse(inside.x, inside.y); }, {}, "xyz"},
        {"left down", [&] { headless::PressButton(0); }, {}, "xyz"},
        {"drag outside", [&] { headless::MoveMouse(outside.x, outside.y); }, {}, "xyz"},
        {"left up outside", [&] { headless::ReleaseButton(0); }, {}, "xyz"},
        {"double click",
         [&] {
             headless::Click(inside.x, inside.y);
             headless::RunPending();
             headless::Click(inside.x, inside.y);
         },
         {},
         "xyz"},
        {"click again",
         [&] {
             headless::AdvanceClock(1000);
             headless::Click(inside.x, inside.y);
         },
         {},
         "xyz"},
        {"right click", [&] { headless::Click(inside.x, inside.y, 1); }, {}, "xyz"},
        {"wheel", [&] { headless::Wheel(-1); }, {}, "xyz"},
        {"key A",
         [&] { headless::Key('A'); },
         {{WM_KEYDOWN, 70, 'A', 1, "xyz"}, {WM_CHAR, 70, 'a', 1, "xyza"}, {WM_KEYUP, 70, 'A', 1, "xyza"}},
         "xyza"},
        {"key B",
         [&] { headless::Key('B'); },
         {{WM_KEYDOWN, 70, 'B', 1, "xyza"}, {WM_CHAR, 70, 'b', 1, "xyzab"}, {WM_KEYUP, 70, 'B', 1, "xyzab"}},
         "xyzab"},
    };
    for (const Step& step : steps) {
        frame->events.clear();
        step.act();
        headless::RunPending();
        EXPECT_EQ(frame->events, step.events) << step.name;
        EXPECT_EQ(TextOf(edit), step.text) << step.name;
        RECT now{};
        ::GetWindowRect(frame->m_hWnd, &now);
        EXPECT_TRUE(::EqualRect(&now, &frameRect)) << step.name;
        EXPECT_FALSE(CLumoFrameWnd::IsMouseTracking()) << step.name;
    }
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
}

TEST_F(EditTest, ControlWindowShowsItsScrollBarsOverItsClassBackground)
{
    Show("V H", "[V]\nwnd_type=win_ctrl\nwnd_ident=80\nwnd_pos=10 10\nwnd_size=60 40\nctrl_scrollbar_v=1\n"
                "[H]\nwnd_type=win_ctrl\nwnd_ident=81\nwnd_pos=100 10\nwnd_size=60 40\nctrl_scrollbar_v=0\n"
                "ctrl_scrollbar_h=1\n");
    auto* v = dynamic_cast<CLumoCtrlWnd*>(Wnd(80));
    auto* h = dynamic_cast<CLumoCtrlWnd*>(Wnd(81));
    ASSERT_TRUE(v && h && v->m_hWnd && h->m_hWnd);
    EXPECT_EQ(v->m_dwFlags & (LUMO_WF_VSCROLL | LUMO_WF_HSCROLL), static_cast<DWORD>(LUMO_WF_VSCROLL));
    EXPECT_EQ(h->m_dwFlags & (LUMO_WF_VSCROLL | LUMO_WF_HSCROLL), static_cast<DWORD>(LUMO_WF_HSCROLL));
    EXPECT_EQ(v->GetStyle() & (WS_VSCROLL | WS_HSCROLL), static_cast<DWORD>(WS_VSCROLL));
    EXPECT_EQ(h->GetStyle() & (WS_VSCROLL | WS_HSCROLL), static_cast<DWORD>(WS_HSCROLL));
    // The bars take their room; the rest is erased with the class
    // background, and nothing of the skin is drawn.
    RECT client{};
    v->GetClientRect(&client);
    EXPECT_LT(client.right, 60);
    EXPECT_EQ(client.bottom, 40);
    h->GetClientRect(&client);
    EXPECT_EQ(client.right, 60);
    EXPECT_LT(client.bottom, 40);
    EXPECT_EQ(Pixel(12, 12), Rgb(::GetSysColor(COLOR_MENU)));
    EXPECT_EQ(Pixel(102, 12), Rgb(::GetSysColor(COLOR_MENU)));
}

} // namespace
