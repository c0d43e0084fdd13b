/*
 * Runs controls tests on the headless display, with a parent window procedure that records
 * messages and lets a test answer them. SetUp points the static `current` at the running fixture,
 * and Proc, being a static callback, reaches the log, handler and brush through it. The Make
 * helpers run pending work before they return, so messages caused by creation are already logged
 * and a test may want ClearLog first. TearDown destroys the parents while `current` is still set,
 * then clears it.
 */
#include "Fixture.h"

#include <algorithm>
#include <cstdlib>

namespace lumo::test {

ControlsTest* ControlsTest::current = nullptr;

LRESULT CALLBACK ControlsTest::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ControlsTest* t = current;
    if (!t)
        return DefWindowProc(hwnd, msg, wp, lp);
    // Logged before the handler sees it, so messages the handler consumes are recorded too.
    t->m_log.push_back(Message{hwnd, msg, wp, lp});
    if (t->handler) {
        LRESULT result = 0;
        if (t->handler(hwnd, msg, wp, lp, result))
            return result;
    }
    if ((msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) && t->answer_brush) {
        HDC dc = reinterpret_cast<HDC>(wp);
        if (t->answer_text != CLR_INVALID_COLOUR) {
            SetTextColor(dc, t->answer_text);
            // Without transparent mode, text would be drawn on boxes of the DC's background
            // colour, over the brush.
            SetBkMode(dc, TRANSPARENT);
        }
        return reinterpret_cast<LRESULT>(t->answer_brush);
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void ControlsTest::SetUp()
{
    // Always the headless display, whatever the environment offers.
    setenv("LUMO_BACKEND", "headless", 1);
    // A leftover answer would make boxes return at once without being shown.
    unsetenv("LUMO_MSGBOX_ANSWER");
    unsetenv("LUMO_BROWSE_ANSWER");
    platform::InitControls();
    // A window class is registered once per process, while SetUp runs for each test; registering
    // the same name again would fail.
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
    current = this;
    platform::headless::UseVirtualClock(true);
    platform::headless::SetIdleHook(nullptr);
}

void ControlsTest::TearDown()
{
    // The hook may hold references to locals of the test body, which are gone by now.
    platform::headless::SetIdleHook(nullptr);
    // A test may have destroyed its parent already. Edits are not listed because children go with
    // their parent.
    for (HWND hwnd : m_windows)
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    for (int button = 0; button < 3; ++button)
        platform::headless::ReleaseButton(button);
    platform::headless::KeyUp(VK_SHIFT);
    platform::headless::KeyUp(VK_CONTROL);
    platform::headless::RunPending();
    // The fixture owns the brush once a test sets it, and deletes it only after the windows that
    // could ask for it.
    if (answer_brush)
        DeleteObject(answer_brush);
    current = nullptr;
}

HWND ControlsTest::MakeParent(int x, int y, int w, int h, DWORD style)
{
    HWND hwnd = CreateWindowEx(0, "CtlTestParent", "parent", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    m_windows.push_back(hwnd);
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
    std::vector<Message> out;
    for (const Message& m : m_log)
        if (std::find(only.begin(), only.end(), m.message) != only.end())
            out.push_back(m);
    return out;
}

void ControlsTest::ClearLog() { m_log.clear(); }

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
