// Shared support of the window-system tests: a recording window class, a
// fixture that runs on the virtual clock and destroys what a test created.
#pragma once

#include <platform/user_headless.h>
#include <win/gdi.h>
#include <win/kernel.h>
#include <win/user.h>

#include <gtest/gtest.h>
#include <test_support/TestRoot.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumo::test {

struct Recorded {
    std::string window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every window of the class "Rec" records its messages; a test may give a
// window its own handling (return true to skip DefWindowProc).
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of class "Rec" (or "RecDbl", with CS_DBLCLKS) named for the log.
    HWND Make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
              DWORD ex_style = 0, bool double_clicks = false);
    void Handle(HWND hwnd, Handler handler);
    // The log, keeping only the listed messages (all when empty).
    std::vector<Recorded> Log(std::vector<UINT> only = {}) const;
    void ClearLog();
    int Count(const std::string& window, UINT message) const;

    static std::vector<Recorded>& Records();
    static std::map<HWND, std::string>& Names();
    static std::map<HWND, Handler>& Handlers();
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

// "name:WM_NUMBER" lines for readable failures.
std::string Describe(const std::vector<Recorded>& log);

// Fills the client area of a window with a colour through BeginPaint.
Handler PaintWith(COLORREF colour);
// Paints the client area through BeginPaint with the function (the erase
// request is answered without erasing).
Handler PaintBy(std::function<void(HDC, const RECT& client)> paint);

DWORD PixelAt(int x, int y);

} // namespace lumo::test
