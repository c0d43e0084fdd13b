// Support of the controls tests: the headless display on the virtual clock,
// a parent window that records what its controls tell it and answers their
// colour requests, and helpers to drive the mouse in client coordinates.
#pragma once

#include <platform/controls.h>
#include <platform/user_headless.h>
#include <platform/user_nonclient.h>
#include <win/controls.h>
#include <win/gdi.h>
#include <win/user.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lumo::test {

struct Message {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class ControlsTest : public ::testing::Test {
public:
    // Screen point of a client point.
    static POINT Screen(HWND hwnd, int x, int y);

protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window of the recording class.
    HWND MakeParent(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE);
    // An EDIT child of the parent with id 7.
    HWND MakeEdit(HWND parent, DWORD style, const char* text, int x, int y, int w, int h);

    // Messages the recording windows received, of the given kinds.
    std::vector<Message> Log(std::vector<UINT> only) const;
    void ClearLog();
    // Notification codes of WM_COMMAND, in order.
    std::vector<WORD> Notifications() const;

    // Brush the parent answers WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC with
    // (nullptr: default handling), and colours it sets into the DC.
    HBRUSH answer_brush_ = nullptr;
    COLORREF answer_text_ = CLR_INVALID_COLOUR;
    static constexpr COLORREF CLR_INVALID_COLOUR = 0xFFFFFFFF;
    // Extra handling of the parent's messages (return true to skip the rest).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler_;

    static ControlsTest* current_;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    std::vector<Message> log_;
    std::vector<HWND> windows_;
};

} // namespace lumo::test
