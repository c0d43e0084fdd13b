// Drawing shared by the layer's own controls and dialogs: raised and sunken
// button faces, arrow glyphs, a dialog's caption band and push buttons.
#pragma once

#include <win/gdi.h>
#include <win/user.h>

#include <string_view>

namespace platform::controls {

enum class ArrowDirection { Up, Down, Left, Right };

// A button face filling r: raised, or sunken when pressed.
void DrawButtonFace(HDC dc, const RECT& r, bool pressed);
// A filled triangle centred in r, shifted by `shift` pixels right and down.
void DrawArrow(HDC dc, const RECT& r, ArrowDirection dir, COLORREF color, int shift);
// A push button with its centred label; a default button has a dark frame.
void DrawPushButton(HDC dc, const RECT& r, std::string_view label, bool pressed, bool is_default);
// The caption band of a dialog: a dark band with the caption in white.
void DrawCaptionBand(HDC dc, const RECT& r, std::string_view caption);

// The font of the layer's dialogs (a stock object: never deleted).
HFONT DialogFont();

// BeginPaint / EndPaint for one WM_PAINT, with the window's client rectangle.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd)
    {
        dc = BeginPaint(hwnd, &ps_);
        GetClientRect(hwnd, &client);
    }
    ~PaintScope()
    {
        if (dc)
            EndPaint(hwnd_, &ps_);
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC dc = nullptr;
    RECT client{};

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
};

} // namespace platform::controls
