/*
 * Paints the faces, glyphs and captions that the layer's controls and dialogs share, using plain
 * GDI fills and text. Edges, bands and triangles all come down to rectangles filled by one helper,
 * with right and bottom exclusive. Nothing is kept between calls: the text routines put the old
 * font back before they return, but leave their text colour and background mode set on the DC.
 */
#include "Drawing.h"

#include <algorithm>
#include <string>

namespace platform::controls {

namespace {

// An empty or inverted rectangle is skipped before a brush is made; the brush lives for this one
// fill.
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color)
{
    if (right <= left || bottom <= top)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

HFONT DialogFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void DrawButtonFace(HDC dc, const RECT& r, bool pressed)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    if (pressed) {
        FillSolid(dc, r.left, r.top, r.right, r.top + 1, shadow);
        FillSolid(dc, r.left, r.top, r.left + 1, r.bottom, shadow);
        FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, shadow);
        FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, shadow);
        return;
    }
    // The light edges stop one pixel short, so the dark right and bottom edges own the two corners
    // they share; the shadow line lies one pixel further in.
    FillSolid(dc, r.left, r.top, r.right - 1, r.top + 1, light);
    FillSolid(dc, r.left, r.top, r.left + 1, r.bottom - 1, light);
    FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
    FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, dark);
    FillSolid(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, shadow);
    FillSolid(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, shadow);
}

void DrawArrow(HDC dc, const RECT& r, ArrowDirection dir, COLORREF color, int shift)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    // In a 16 by 16 rectangle size is 4: an Up arrow starts two pixels above the centre with one
    // pixel and ends one pixel below it with seven.
    int size = std::max(2, std::min(w, h) / 4);  // rows of the triangle
    int cx = r.left + w / 2 + shift, cy = r.top + h / 2 + shift;
    for (int i = 0; i < size; ++i) {
        // Row i of the triangle, from its tip: 2 * i + 1 pixels long.
        switch (dir) {
        case ArrowDirection::Up:
            FillSolid(dc, cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1, color);
            break;
        case ArrowDirection::Down:
            FillSolid(dc, cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1, color);
            break;
        case ArrowDirection::Left:
            FillSolid(dc, cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1, color);
            break;
        case ArrowDirection::Right:
            FillSolid(dc, cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1, color);
            break;
        }
    }
}

void DrawPushButton(HDC dc, const RECT& r, std::string_view label, bool pressed, bool is_default)
{
    RECT face = r;
    if (is_default) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The face shrinks by one pixel on each side so that it does not paint over the black
        // frame.
        InflateRect(&face, -1, -1);
    }
    DrawButtonFace(dc, face, pressed);
    HGDIOBJ old = SelectObject(dc, DialogFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = face;
    if (pressed)
        OffsetRect(&text, 1, 1);
    std::string s(label);
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void DrawCaptionBand(HDC dc, const RECT& r, std::string_view caption)
{
    FillSolid(dc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_ACTIVECAPTION));
    HGDIOBJ old = SelectObject(dc, DialogFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT text = r;
    text.left += 6;
    std::string s(caption);
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

} // namespace platform::controls
