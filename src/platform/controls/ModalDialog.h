// A modal dialog drawn by the layer: a captioned popup centred over its
// owner, with push buttons along its bottom, run in its own message loop
// while the owner is disabled. The message box and the folder browser are
// built on it.
#pragma once

#include <win/gdi.h>
#include <win/user.h>

#include <string>
#include <vector>

namespace platform::controls {

class ModalDialog {
public:
    static constexpr int kCaptionHeight = 20;
    static constexpr int kButtonWidth = 75;
    static constexpr int kButtonHeight = 23;
    static constexpr int kPadding = 12;

    virtual ~ModalDialog() = default;

    // Shows the dialog with a client area of width x height (caption band
    // included) and returns the result passed to End. A WM_QUIT met in the
    // loop is posted again and ends the dialog with `quit_result`.
    int Run(HWND owner, const std::string& caption, int width, int height, int quit_result);
    void End(int result);
    HWND Hwnd() const { return hwnd_; }

protected:
    struct Button {
        RECT rect{};
        std::string label;
        int result = 0;
    };
    // Lays out the buttons right-aligned along the bottom; the first one is
    // the default (Enter).
    void SetButtons(std::vector<Button> buttons, int width, int height);

    virtual void OnCreate() {}
    // Paints the area below the caption band; the buttons are painted after.
    virtual void OnPaint(HDC dc, const RECT& client) = 0;
    // Enter answers the default button, Escape `EscapeResult()`.
    virtual int EscapeResult() const = 0;
    // A button was pressed; the default ends the dialog with its result.
    virtual void OnButton(const Button& button) { End(button.result); }
    // Other messages; return true when handled.
    virtual bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) { return false; }
    // The dialog's handling of a message of its window.
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static bool RegisterDialogClass();
    void Paint();
    int ButtonAt(POINT pt) const;

    HWND hwnd_ = nullptr;
    std::string caption_;
    std::vector<Button> buttons_;
    int pressed_ = -1;     // button held down
    bool over_ = false;    // pointer still on the held button
    bool dragging_ = false;
    POINT drag_start_{};
    bool done_ = false;
    int result_ = 0;
};

} // namespace platform::controls
