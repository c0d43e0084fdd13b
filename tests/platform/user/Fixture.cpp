/*
 * Supports the window tests with window classes whose procedure logs each message before it is
 * handled. Log, names and handlers are static and shared by the whole process, since a window
 * procedure has no fixture object to reach. SetUp starts a test with an empty log on the virtual
 * clock; TearDown destroys the windows and drains input and queue, so that nothing reaches the
 * next test.
 */
#include "Fixture.h"

#include <algorithm>
#include <sstream>

namespace lumo::test {

std::vector<Recorded>& UserTest::Records()
{
    static std::vector<Recorded> records;
    return records;
}

// Also serves TearDown as the list of windows to destroy. An entry outlives its window, so late
// messages still get their name.
std::map<HWND, std::string>& UserTest::Names()
{
    static std::map<HWND, std::string> names;
    return names;
}

std::map<HWND, Handler>& UserTest::Handlers()
{
    static std::map<HWND, Handler> handlers;
    return handlers;
}

LRESULT CALLBACK UserTest::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The name is stored before the message is logged, so WM_NCCREATE already carries it. A
    // message that comes earlier is logged as "?".
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        Names()[hwnd] = cs->lpszName ? cs->lpszName : "";
    }
    auto name = Names().find(hwnd);
    // Logged before handling, so messages sent from inside a handler follow the one that caused
    // them.
    Records().push_back(Recorded{name == Names().end() ? "?" : name->second, msg, wp, lp});
    auto h = Handlers().find(hwnd);
    if (h != Handlers().end()) {
        LRESULT result = 0;
        // Runs a copy, because the handler may replace its own entry through Handle while it is
        // running.
        Handler copy = h->second;
        if (copy(hwnd, msg, wp, lp, result))
            return result;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void UserTest::SetUp()
{
    // Classes last as long as the process, and registering one twice fails.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "Rec";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
        wc.lpszClassName = "RecDbl";
        wc.style = CS_DBLCLKS;
        ASSERT_NE(RegisterClass(&wc), 0);
        registered = true;
    }
    platform::headless::UseVirtualClock(true);
    platform::headless::SetIdleHook(nullptr);
    ClearLog();
}

void UserTest::TearDown()
{
    platform::headless::SetIdleHook(nullptr);
    // Collected first, so that nothing Proc does during DestroyWindow can disturb a loop over the
    // names.
    std::vector<HWND> windows;
    for (auto& [hwnd, name] : Names())
        windows.push_back(hwnd);
    // Handlers go before the windows, since they may refer to locals of a test that has ended.
    Handlers().clear();
    for (HWND hwnd : windows)
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    ReleaseCapture();
    for (int button = 0; button < 3; ++button)
        platform::headless::ReleaseButton(button);
    platform::headless::RunPending();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    }
    Names().clear();
    // Space the tests apart so no click of one pairs with the next's.
    platform::headless::AdvanceClock(10000);
}

HWND UserTest::Make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent, DWORD ex_style,
                    bool double_clicks)
{
    return CreateWindowEx(ex_style, double_clicks ? "RecDbl" : "Rec", name.c_str(), style, x, y, w, h, parent,
                          nullptr, nullptr, nullptr);
}

// Works from the next message on; those sent during Make have already passed.
void UserTest::Handle(HWND hwnd, Handler handler)
{
    Handlers()[hwnd] = std::move(handler);
}

std::vector<Recorded> UserTest::Log(std::vector<UINT> only) const
{
    std::vector<Recorded> out;
    for (const Recorded& r : Records())
        if (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end())
            out.push_back(r);
    return out;
}

void UserTest::ClearLog()
{
    Records().clear();
}

// Windows that share a name are counted together.
int UserTest::Count(const std::string& window, UINT message) const
{
    return static_cast<int>(std::count_if(Records().begin(), Records().end(), [&](const Recorded& r) {
        return r.window == window && r.message == message;
    }));
}

std::string Describe(const std::vector<Recorded>& log)
{
    std::ostringstream out;
    for (const Recorded& r : log)
        out << r.window << ":0x" << std::hex << r.message << std::dec << " ";
    return out.str();
}

Handler PaintBy(std::function<void(HDC, const RECT&)> paint)
{
    return [paint](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        // BeginPaint sends this message, so it arrives while the WM_PAINT below is still being
        // handled.
        if (msg == WM_ERASEBKGND) {
            result = 1;
            return true;
        }
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        paint(dc, client);
        EndPaint(hwnd, &ps);
        result = 0;
        return true;
    };
}

Handler PaintWith(COLORREF colour)
{
    return PaintBy([colour](HDC dc, const RECT& client) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    });
}

DWORD PixelAt(int x, int y)
{
    return platform::headless::ScreenPixel(x, y);
}

} // namespace lumo::test
