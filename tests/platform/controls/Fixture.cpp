/*
 * Routes the messages of the parent window class through one static procedure into the running
 * test, which current_ points to. Proc logs a message first, then offers it to handler_, then
 * answers colour requests, and leaves the rest to DefWindowProc. SetUp must run before a window is
 * made, because it starts the controls and registers the class. TearDown destroys the windows
 * while current_ is still set, so messages sent by that destruction still reach the log and
 * handler_.
 */
#include "Fixture.h"

#include <algorithm>
#include <cstdlib>

namespace lumo::test {

ControlsTest* ControlsTest::current_ = nullptr;

LRESULT CALLBACK ControlsTest::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ControlsTest* t = current_;
    if (!t)
        return DefWindowProc(hwnd, msg, wp, lp);
    t->log_.push_back(Message{hwnd, msg, wp, lp});
    // The message is already logged here, so Log() also shows those that handler_ swallows.
    if (t->handler_) {
        LRESULT result = 0;
        if (t->handler_(hwnd, msg, wp, lp, result))
            return result;
    }
    if ((msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) && t->answer_brush_) {
        HDC dc = reinterpret_cast<HDC>(wp);
        if (t->answer_text_ != CLR_INVALID_COLOUR) {
            SetTextColor(dc, t->answer_text_);
            SetBkMode(dc, TRANSPARENT);
        }
        return reinterpret_cast<LRESULT>(t->answer_brush_);
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void ControlsTest::SetUp()
{
    // Always the headless display, whatever the environment offers.
    setenv("LUMO_BACKEND", "headless", 1);
    unsetenv("LUMO_MSGBOX_ANSWER");
    unsetenv("LUMO_BROWSE_ANSWER");
    platform::InitControls();
    // The class outlives a single test, and registering the same name again would fail, so this
    // happens once per process.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = Proc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "CtlTestParent";
        ASSERT_NE(RegisterClass(&wc), 0);
        registered = true;
    }
    current_ = this;
    platform::headless::UseVirtualClock(true);
    platform::headless::SetIdleHook(nullptr);
}

void ControlsTest::TearDown()
{
    platform::headless::SetIdleHook(nullptr);
    // A test may have destroyed a window itself, so each handle is checked first.
    for (HWND hwnd : windows_)
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    for (int button = 0; button < 3; ++button)
        platform::headless::ReleaseButton(button);
    platform::headless::KeyUp(VK_SHIFT);
    platform::headless::KeyUp(VK_CONTROL);
    // Runs what is still queued before the brush goes, since Proc may hand out answer_brush_ until
    // then.
    platform::headless::RunPending();
    if (answer_brush_)
        DeleteObject(answer_brush_);
    current_ = nullptr;
}

HWND ControlsTest::MakeParent(int x, int y, int w, int h, DWORD style)
{
    HWND hwnd = CreateWindowEx(0, "CtlTestParent", "parent", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    windows_.push_back(hwnd);
    platform::headless::RunPending();
    return hwnd;
}

HWND ControlsTest::MakeEdit(HWND parent, DWORD style, const char* text, int x, int y, int w, int h)
{
    HWND edit = CreateWindowEx(0, "EDIT", text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    EXPECT_NE(edit, nullptr);
    platform::headless::RunPending();
    return edit;
}

std::vector<Message> ControlsTest::Log(std::vector<UINT> only) const
{
    // Keeps the order of arrival; an empty list of kinds selects nothing.
    std::vector<Message> out;
    for (const Message& m : log_)
        if (std::find(only.begin(), only.end(), m.message) != only.end())
            out.push_back(m);
    return out;
}

void ControlsTest::ClearLog() { log_.clear(); }

std::vector<WORD> ControlsTest::Notifications() const
{
    std::vector<WORD> codes;
    for (const Message& m : Log({WM_COMMAND}))
        codes.push_back(HIWORD(m.wParam));
    return codes;
}

POINT ControlsTest::Screen(HWND hwnd, int x, int y)
{
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    return pt;
}

} // namespace lumo::test
