// Helpers of the tests of the clickable window types: a frame that records
// the clicks and page events its windows report (and answers page change
// requests as told), mouse input at window points on the headless display,
// and a runner for tables of input steps with the state, capture, cursor
// and reports expected after each.
#pragma once

#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoCursors.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lumo::test {

// One report to the frame: code, the ident it came under, the three values.
struct Note {
    UINT code;
    int ident;
    int a = 0, b = 0, c = 0;
    bool operator==(const Note&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Note& n)
{
    return out << "{" << n.code << " @" << n.ident << ": " << n.a << " " << n.b << " " << n.c << "}";
}

// Records the mouse reports (moves included, which these types must not
// send) and the page events; answers 2028 with `answer`.
class RecordingFrame : public CLumoFrameWnd {
public:
    std::vector<Note> notes;
    BOOL answer = TRUE;

    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        const bool mouse = code >= WM_MOUSEMOVE && code <= WM_RBUTTONDOWN;
        if (mouse || code == LUMO_NC_PAGEREQUEST || code == LUMO_NC_PAGECHANGED)
            notes.push_back({code, m_nLastIdent, a, b, c});
        const BOOL result = CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
        return code == LUMO_NC_PAGEREQUEST ? answer : result;
    }
};

// What one step of a table does. Points are client points of the step's
// window; a point outside it is a point of the frame beside it.
enum class Act {
    Move,        // the mouse moves to the point (with the left button held if it is)
    Down,        // left button pressed where the mouse is
    Up,          // left button released where the mouse is
    RightDown,   // right button pressed (and released) where the mouse is
    LeaveFrame,  // the mouse moves off the frame, onto the desktop
    LoseCapture, // another window takes the mouse capture and gives it up
};

// The cursor expected after a step: the hover cursor, or any other one.
enum class Cursor { Hand, Other };

struct Step {
    const char* what;
    Act act;
    int ident; // the window acted on and checked
    int x = 0, y = 0;
    int state = 0; // its active face afterwards
    bool captured = false;
    Cursor cursor = Cursor::Other;
    std::vector<Note> notes = {};
};

class ClickTest : public ::testing::Test {
protected:
    SkinFolder folder{"clicks"};
    std::unique_ptr<RecordingFrame> frame = std::make_unique<RecordingFrame>();

    void SetUp() override
    {
        platform::headless::UseVirtualClock(true);
        ResetEngine();
    }
    void TearDown() override
    {
        platform::headless::ReleaseButton(0);
        frame.reset();
        platform::headless::RunPending();
        ResetEngine();
    }
    // The mini skin with the given frame children and templates, shown and
    // active.
    void Show(const std::string& childs, const std::string& templates)
    {
        WriteMiniSkin(folder, childs, templates);
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        platform::headless::RunPending();
        frame->notes.clear();
    }
    CLumoWnd* Wnd(int ident) { return frame->FindByIdent(ident); }

    // A pixel of a window as the frame shows it, and a pixel of the mini
    // skin's face bitmap, both as 0x00RRGGBB.
    DWORD Pixel(int ident, int x, int y)
    {
        const RECT& r = Wnd(ident)->m_rect;
        return platform::headless::WindowImage(frame->m_hWnd).At(r.left + x, r.top + y);
    }
    static DWORD Rgb(COLORREF c) { return static_cast<DWORD>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); }
    static DWORD Face(int x, int y) { return Rgb(MiniPixel(x, y)); }

    void MoveTo(CLumoWnd* wnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(wnd->m_hWnd, &p);
        platform::headless::MoveMouse(p.x, p.y);
        platform::headless::RunPending();
    }
    // Each press comes well after the one before: no double clicks.
    void Button(int button, bool down)
    {
        platform::headless::AdvanceClock(1000);
        if (down)
            platform::headless::PressButton(button);
        else
            platform::headless::ReleaseButton(button);
        platform::headless::RunPending();
    }
    void Do(const Step& s)
    {
        CLumoWnd* wnd = Wnd(s.ident);
        switch (s.act) {
        case Act::Move:
            MoveTo(wnd, s.x, s.y);
            break;
        case Act::Down:
            Button(0, true);
            break;
        case Act::Up:
            Button(0, false);
            break;
        case Act::RightDown:
            Button(1, true);
            Button(1, false);
            break;
        case Act::LeaveFrame:
            platform::headless::MoveMouse(frame->m_rect.left - 20, frame->m_rect.top + 10);
            platform::headless::RunPending();
            break;
        case Act::LoseCapture:
            ::SetCapture(frame->m_hWnd);
            ::ReleaseCapture();
            platform::headless::RunPending();
            break;
        }
    }
    void Run(const std::vector<Step>& steps)
    {
        const HCURSOR hand = LoadLumoCursor(LUMO_IDC_HOVER);
        ASSERT_TRUE(hand);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            CLumoWnd* wnd = Wnd(s.ident);
            ASSERT_TRUE(wnd && wnd->m_hWnd);
            frame->notes.clear();
            Do(s);
            EXPECT_EQ(wnd->m_nActiveFace, s.state);
            EXPECT_EQ(::GetCapture() == wnd->m_hWnd, s.captured);
            EXPECT_EQ(::GetCursor() == hand, s.cursor == Cursor::Hand);
            EXPECT_EQ(frame->notes, s.notes);
        }
    }
};

} // namespace lumo::test
