// The default skin's face bitmap, painted from code.
//
// Map of the 512 x 128 bitmap (x, y, width x height; y from the top). The
// same numbers appear in skins/default/*.ini; keep both in sync.
//
//   Colour samples  row 0: c01..c16 at x = 3, 7, 11, ..., 63 (step 4),
//                   c17 at x = 65; the frame background pixel at (50, 0).
//   Frame pieces    three columns: left edge x 100 (7 wide), fill x 108
//                   (1 wide), right edge x 110 (7 wide), each cut into the
//                   bands of the window:
//                     top band      y 2, 7 high (rounded corners)
//                     title band    y 9, 18 high
//                     subtitle band y 27, 16 high
//                     tab band      y 43, 19 high
//                     belt          y 64, 7 high (shadow under the header)
//                     side border   y 72, 1 high (stretched down)
//                     bottom band   y 74, 14 high (rounded corners); the box
//                                   frames use its last 7 rows, y 81
//   Title buttons   (120, 2) 76 x 18, four 19-pixel buttons (about, minimise,
//                   maximise, close); pressed row at y 20, over row at y 38.
//   Logo icon       (200, 2) 14 x 14, on the title band's gradient.
//   Tab             (220, 2) 64 x 19 selected; (220, 21) normal;
//                   (220, 40) mouse over.
//   Switch          (290, 2) 14 x 14 on; (290, 16) off; (290, 30) on, over;
//                   (290, 44) off, over.
//   Install button  (310, 2) 80 x 20; pressed (310, 22); over (310, 42).
//   Ok button       (400, 2) 60 x 20; pressed (400, 22); over (400, 42).
//   Divider         (120, 64) 64 x 8, a line that fades out at both ends.
//   Corner picture  (200, 64) 68 x 30, ribbons of light.
//   Title texts     (120, 96) 98 x 18, the logo and "Lumen Works";
//                   (220, 96) 137 x 18, "Aurora Setup"; on the title
//                   band's gradient, so that the whole band is pictures
//                   that drag the window.
//   Vertical scroll (470, 2) 10 x 20 track, (482, 2) 10 x 40 thumb,
//                   (470, 24) 10 x 6 top cap, (470, 32) 10 x 6 bottom cap.
//   Horizontal      (300, 70) 20 x 10 track, (322, 70) 40 x 10 thumb,
//   scroll          (364, 70) 6 x 10 left cap, (372, 70) 6 x 10 right cap.
//   Progress bar    (300, 84) 40 x 8 track, (342, 84) 40 x 8 fill.
//   Tab marker      (70, 89) 14 x 14; its top-left pixel is the
//                   transparency key.
//   Everything else is the panel colour.
#include "DefaultFace.h"

#include "Pieces.h"

#include <win/gdi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace skinart {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 128;

// The skin's palette; the top row carries it so that face.ini can sample it.
const std::array<Rgb, 17> kPalette = {{
    {33, 38, 61},    // c01 body text
    {255, 255, 255}, // c02 white
    {250, 251, 254}, // c03 panel
    {84, 97, 222},   // c04 accent
    {58, 66, 170},   // c05 accent, dark (headings)
    {110, 118, 143}, // c06 muted text
    {200, 208, 255}, // c07 light text on the header
    {160, 166, 196}, // c08 panel outline
    {226, 229, 240}, // c09 divider
    {243, 244, 250}, // c10 soft fill
    {44, 50, 128},   // c11 header outline
    {38, 170, 160},  // c12 teal
    {223, 227, 255}, // c13 tab text, normal
    {232, 236, 252}, // c14 hover fill
    {190, 196, 222}, // c15 shadow
    {74, 86, 210},   // c16 button, lower edge
    {20, 22, 40},    // c17 near black
}};

Rgb Pal(int number) { return kPalette[number - 1]; }

const Rgb kPanel = Pal(3);
const Rgb kOutline = Pal(8);
const Rgb kHeaderOutline = Pal(11);
const Rgb kHeaderTop{96, 108, 232};
const Rgb kHeaderBottom{54, 60, 164};
constexpr int kHeaderRows = 60; // top 7 + title 18 + subtitle 16 + tabs 19

// The header gradient, row r of the header (0 = the window's top row).
Rgb HeaderColor(int row)
{
    double t = static_cast<double>(row) / (kHeaderRows - 1);
    Rgb c = Mix(kHeaderTop, kHeaderBottom, t);
    if (row == 1)
        c = Mix(c, Pal(2), 0.18); // a faint highlight under the rim
    return c;
}

// Paints rows of the header gradient into a w-wide block at (x, y).
void Header(Canvas& c, int x, int y, int w, int first_row, int rows)
{
    for (int j = 0; j < rows; ++j) {
        Rgb color = HeaderColor(first_row + j);
        for (int i = 0; i < w; ++i)
            c.Set(x + i, y + j, color);
    }
}

// The window's outline follows the rounded region of the frame templates:
// the region leaves out 4, 2, 1 and 1 pixels at both ends of the first four
// rows and of the last four. corner_rows lists, from the outer row inwards,
// the x of the outline pixel in a left corner.
constexpr int kCornerInset[4] = {4, 2, 1, 1};

void OutlineTopLeft(Canvas& c, int x, int y, Rgb line)
{
    for (int i = 4; i < 7; ++i)
        c.Set(x + i, y, line);
    c.Set(x + 2, y + 1, line);
    c.Set(x + 3, y + 1, line);
    c.Set(x + 1, y + 2, line);
    c.Set(x + 1, y + 3, line);
    for (int j = 4; j < 7; ++j)
        c.Set(x, y + j, line);
}

// Flips a block vertically in place.
void FlipVertical(Canvas& c, int x, int y, int w, int h)
{
    for (int j = 0; j < h / 2; ++j)
        for (int i = 0; i < w; ++i) {
            Rgb a = c.Get(x + i, y + j);
            c.Set(x + i, y + j, c.Get(x + i, y + h - 1 - j));
            c.Set(x + i, y + h - 1 - j, a);
        }
}

void PaintFramePieces(Canvas& c)
{
    constexpr int L = 100, F = 108, R = 110;
    // Header: 60 rows at y 2..61, in all three columns.
    Header(c, L, 2, 7, 0, kHeaderRows);
    Header(c, F, 2, 1, 0, kHeaderRows);
    // The header's sides: a dark rim on the outer pixel column.
    for (int j = 4; j < kHeaderRows; ++j)
        c.Set(L, 2 + j, kHeaderOutline);
    c.Set(F, 2, kHeaderOutline); // top rim
    for (int i = 0; i < 7; ++i)
        c.Set(L + i, 2, kHeaderOutline);
    // Rounded top-left corner: outside pixels take the rim colour too (the
    // region cuts them away), the rim follows the curve.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < kCornerInset[j]; ++i)
            c.Set(L + i, 2 + j, kHeaderOutline);
    OutlineTopLeft(c, L, 2, kHeaderOutline);
    // Soft inner highlight along the curve.
    c.Blend(L + 4, 3, Pal(2), 0.25);
    c.Blend(L + 2, 4, Pal(2), 0.15);
    Mirror(c, L, 2, 7, kHeaderRows, R, 2);

    // Belt: panel with a short shadow under the header, y 64..70.
    for (int j = 0; j < 7; ++j) {
        double shade = j < 3 ? (3 - j) / 3.0 * 0.35 : 0;
        Rgb row = Mix(kPanel, Pal(15), shade);
        c.Fill(L, 64 + j, 7, 1, row);
        c.Set(F, 64 + j, row);
        c.Set(L, 64 + j, kOutline);
    }
    Mirror(c, L, 64, 7, 7, R, 64);

    // Side border profile, y 72: outline, a light inner line, panel.
    c.Fill(L, 72, 7, 1, kPanel);
    c.Set(L, 72, kOutline);
    c.Set(L + 1, 72, Mix(kPanel, Pal(2), 0.8));
    c.Set(F, 72, kPanel);
    Mirror(c, L, 72, 7, 1, R, 72);

    // Bottom band, y 74..87: panel, outline on the last row and the rounded
    // corner; painted as a top corner and flipped.
    c.Fill(L, 74, 7, 14, kPanel);
    c.Fill(F, 74, 1, 14, kPanel);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < kCornerInset[j]; ++i)
            c.Set(L + i, 74 + j, kOutline);
    OutlineTopLeft(c, L, 74, kOutline);
    for (int j = 7; j < 14; ++j)
        c.Set(L, 74 + j, kOutline);
    c.Set(F, 74, kOutline);
    FlipVertical(c, L, 74, 7, 14);
    FlipVertical(c, F, 74, 1, 14);
    Mirror(c, L, 74, 7, 14, R, 74);
}

// One title-bar button state: the title gradient with a glyph.
void PaintTitleButtons(Canvas& c)
{
    constexpr int X = 120;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * 18;
        Header(c, X, y, 76, 7, 18); // title band rows
        for (int b = 0; b < 4; ++b) {
            const int bx = X + b * 19;
            const double cx = bx + 9.5, cy = y + 9.0;
            if (state > 0) {
                // A round plate behind the glyph: over is light, pressed darker.
                Rgb plate = state == 2 ? Pal(2) : kHeaderOutline;
                double alpha = state == 2 ? 0.22 : 0.55;
                if (b == 3 && state == 2) {
                    plate = Rgb{232, 72, 96};
                    alpha = 0.9;
                }
                c.Shape(bx, y, 19, 18, plate, alpha,
                        [=](double px, double py) { return Circle(px, py, cx, cy, 7.5); });
            }
            const Rgb ink = Pal(2);
            const double half = 0.75;
            std::function<double(double, double)> glyph;
            switch (b) {
            case 0: // about: an "i" in a ring
                glyph = [=](double px, double py) {
                    return std::min({std::fabs(Circle(px, py, cx, cy, 4.6)) - 0.55, Circle(px, py, cx, cy - 2.0, 0.75),
                                     Segment(px, py, cx, cy - 0.2, cx, cy + 2.4, 0.55)});
                };
                break;
            case 1: // minimise: a bar
                glyph = [=](double px, double py) {
                    return Segment(px, py, cx - 3.5, cy + 3, cx + 3.5, cy + 3, half);
                };
                break;
            case 2: // maximise: a rounded square outline
                glyph = [=](double px, double py) {
                    return std::fabs(RoundRect(px, py, cx - 3.75, cy - 3.75, 7.5, 7.5, 1.2)) - half;
                };
                break;
            default: // close: a cross
                glyph = [=](double px, double py) {
                    return std::min(Segment(px, py, cx - 3.2, cy - 3.2, cx + 3.2, cy + 3.2, half),
                                    Segment(px, py, cx - 3.2, cy + 3.2, cx + 3.2, cy - 3.2, half));
                };
                break;
            }
            c.Shape(bx, y, 19, 18, ink, state == 0 ? 0.85 : 1.0, glyph);
        }
    }
}

// The logo: a rounded tile in teal and violet crossed by a ribbon of light,
// on the title band's gradient where the brand cell draws it (2 pixels below
// the band's top).
void PaintLogo(Canvas& c)
{
    constexpr int X = 200, Y = 2;
    Header(c, X, Y, 14, 9, 14);
    const Rgb top = Pal(12), bottom{150, 116, 236};
    for (int j = 0; j < 14; ++j) {
        const Rgb row = Mix(top, bottom, j / 13.0);
        c.Shape(X, Y + j, 14, 1, row, 1.0,
                [=](double px, double py) { return RoundRect(px, py, X + 1, Y + 1, 12, 12, 3.2); });
    }
    c.Shape(X, Y, 14, 14, Pal(2), 0.95, [=](double px, double py) {
        const double wave = Y + 7.6 + 2.0 * std::sin((px - X) / 2.2);
        return std::max(std::fabs(py - wave) - 0.9, RoundRect(px, py, X + 1, Y + 1, 12, 12, 3.2));
    });
}

void PaintTabs(Canvas& c)
{
    constexpr int X = 220, W = 64, H = 19;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * H;
        Header(c, X, y, W, 41, H); // tab band rows
        auto tab = [=](double px, double py) {
            return RoundRect(px, py, X + 1, y + 3, W - 2, H + 6, 4); // open at the bottom
        };
        if (state == 0) {
            c.Shape(X, y, W, H, kPanel, 1.0, tab);
        } else {
            c.Shape(X, y, W, H, Pal(2), state == 2 ? 0.26 : 0.14, tab);
        }
    }
}

void PaintSwitch(Canvas& c)
{
    constexpr int X = 290;
    for (int state = 0; state < 4; ++state) {
        const int y = 2 + state * 14;
        const bool on = state % 2 == 0;
        const bool over = state >= 2;
        c.Fill(X, y, 14, 14, kPanel);
        auto box = [=](double px, double py) { return RoundRect(px, py, X + 1, y + 1, 12, 12, 3); };
        if (on) {
            c.Shape(X, y, 14, 14, over ? Rgb{104, 117, 236} : Pal(4), 1.0, box);
            c.Shape(X, y, 14, 14, Pal(2), 1.0, [=](double px, double py) {
                return std::min(Segment(px, py, X + 4, y + 7.2, X + 6.2, y + 9.5, 0.85),
                                Segment(px, py, X + 6.2, y + 9.5, X + 10, y + 4.6, 0.85));
            });
        } else {
            c.Shape(X, y, 14, 14, over ? Pal(14) : Pal(2), 1.0, box);
            c.Shape(X, y, 14, 14, over ? Pal(4) : kOutline, 1.0,
                    [=](double px, double py) { return std::fabs(box(px, py)) - 0.5; });
        }
    }
}

void PaintButton(Canvas& c, int x, int w)
{
    constexpr int H = 20;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * H;
        c.Fill(x, y, w, H, kPanel);
        Rgb top = Pal(4), bottom = Pal(16);
        if (state == 1) {
            top = Pal(5);
            bottom = Pal(5);
        } else if (state == 2) {
            top = Rgb{108, 121, 240};
            bottom = Rgb{84, 97, 222};
        }
        // Soft shadow, then the body with a vertical gradient.
        c.Shape(x, y, w, H, Pal(15), 0.6,
                [=](double px, double py) { return RoundRect(px, py, x + 1, y + 2, w - 2, H - 2, 5); });
        for (int j = 0; j < H; ++j) {
            Rgb row = Mix(top, bottom, j / double(H - 1));
            c.Shape(x, y + j, w, 1, row, 1.0, [=](double px, double py) {
                return RoundRect(px, py, x + 1, y + 1, w - 2, H - 3, 5);
            });
        }
        if (state != 1)
            c.Shape(x, y, w, H, Pal(2), 0.18, [=](double px, double py) {
                return std::max(RoundRect(px, py, x + 1, y + 1, w - 2, H - 3, 5), py - (y + 2.0));
            });
    }
}

void PaintDivider(Canvas& c)
{
    constexpr int X = 120, Y = 64, W = 64;
    c.Fill(X, Y, W, 8, kPanel);
    for (int i = 0; i < W; ++i) {
        double edge = std::min(i, W - 1 - i) / 10.0;
        c.Blend(X + i, Y + 4, Pal(9), std::min(edge, 1.0) * 0.9 + 0.1);
        c.Blend(X + i, Y + 4, Pal(15), std::min(edge, 1.0) * 0.25);
    }
}

// Three thin ribbons of light that run from accent blue into teal and fade
// into the panel at every edge.
void PaintCorner(Canvas& c)
{
    constexpr int X = 200, Y = 64, W = 68, H = 30;
    c.Fill(X, Y, W, H, kPanel);
    struct Ribbon {
        double phase, amp, base, width, alpha;
    };
    const Ribbon ribbons[] = {
        {0.0, 4.5, 15.0, 1.5, 0.85},
        {0.9, 3.5, 17.5, 1.1, 0.6},
        {1.8, 2.5, 12.5, 0.9, 0.45},
    };
    const Rgb violet{150, 116, 236};
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            const double fx = std::min(1.0, std::min(i, W - 1 - i) / 16.0);
            const double fy = std::min(1.0, std::min(j, H - 1 - j) / 5.0);
            const double t = i / double(W - 1);
            const Rgb color = t < 0.5 ? Mix(violet, Pal(4), t * 2) : Mix(Pal(4), Pal(12), t * 2 - 1);
            for (const Ribbon& r : ribbons) {
                // Sampled 4 times across the pixel, for a smooth edge.
                double a = 0;
                for (int s = 0; s < 4; ++s) {
                    const double y = j + (s + 0.5) / 4.0;
                    const double center = r.base + r.amp * std::sin(i / 10.0 + r.phase);
                    const double d = std::fabs(y - center) / r.width;
                    a += std::exp(-d * d * 2.0) / 4.0;
                }
                c.Blend(X + i, Y + j, color, a * r.alpha * fx * fy);
            }
        }
}

// The scroll bars: a soft channel with rounded caps and an accent thumb.
// Tracks and thumbs are stretched along the bar, so their profile across
// the bar is all that matters; the thumb's rounded ends are drawn at the
// length it is most often shown at.
void PaintScrollBars(Canvas& c)
{
    // Vertical: the track runs through, the caps close it at both ends.
    const Rgb fill = Pal(10), edge = Pal(9), light{166, 175, 246}, strong{140, 150, 240};
    PaintChannel(c, 470, 2, 10, 20, true, -10, 40, kPanel, fill, &edge);
    PaintThumb(c, 482, 2, 10, 40, true, fill, light, strong);
    PaintChannel(c, 470, 24, 10, 6, true, 1, 20, kPanel, fill, &edge);
    PaintChannel(c, 470, 32, 10, 6, true, -14, 5, kPanel, fill, &edge);
    // Horizontal, the same turned.
    PaintChannel(c, 300, 70, 20, 10, false, -10, 40, kPanel, fill, &edge);
    PaintThumb(c, 322, 70, 40, 10, false, fill, light, strong);
    PaintChannel(c, 364, 70, 6, 10, false, 1, 20, kPanel, fill, &edge);
    PaintChannel(c, 372, 70, 6, 10, false, -14, 5, kPanel, fill, &edge);
}

// The progress bar: a channel and a fill that runs from teal into the
// accent blue.
void PaintProgress(Canvas& c)
{
    const Rgb edge = Pal(9);
    PaintChannel(c, 300, 84, 40, 8, false, -10, 60, kPanel, Pal(10), &edge);
    c.Fill(342, 84, 40, 8, Pal(10));
    for (int k = 0; k < 40; ++k) {
        const Rgb shade = Mix(Pal(12), Pal(4), k / 39.0);
        c.Shape(342 + k, 84, 1, 8, shade, 1.0,
                [=](double px, double py) { return RoundRect(px, py, 342, 85, 40, 6, 3); });
    }
}

// Text drawn by the platform's text drawing in DejaVu Sans Bold at 8 points
// (11 pixels, as the engine makes the skin's font 02), over the canvas'
// pixels of the cell.
void DrawTextCell(Canvas& c, int x, int y, int w, int h, const char* text, Rgb color, int left, bool centred)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old_bitmap = ::SelectObject(dc, bitmap);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const Rgb p = c.Get(x + i, y + j);
            pixels[static_cast<size_t>(j) * w + i] = byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
        }
    ::SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, pixels.data(), &info, DIB_RGB_COLORS);
    HFONT font = ::CreateFont(11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
    HGDIOBJ old_font = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(byte(color.r), byte(color.g), byte(color.b)));
    RECT box{left, 0, w, h};
    ::DrawText(dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : DT_LEFT));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const COLORREF p = ::GetPixel(dc, i, j);
            c.Set(x + i, y + j, Rgb{double(GetRValue(p)), double(GetGValue(p)), double(GetBValue(p))});
        }
    ::SelectObject(dc, old_font);
    ::SelectObject(dc, old_bitmap);
    ::DeleteObject(font);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

// The title band's brand (the logo, then the maker's name) and caption,
// painted on the band's gradient.
void PaintTitleTexts(Canvas& c)
{
    constexpr int Y = 96;
    Header(c, 120, Y, 98, 7, 18);
    Header(c, 220, Y, 137, 7, 18);
    // The logo as the brand cell drew it: 2 pixels in and down.
    for (int j = 0; j < 14; ++j)
        for (int i = 0; i < 14; ++i)
            c.Set(120 + 2 + i, Y + 2 + j, c.Get(200 + i, 2 + j));
    DrawTextCell(c, 120, Y, 98, 18, "Lumen Works", Pal(7), 14 + 2 * 2, false);
    DrawTextCell(c, 220, Y, 137, 18, "Aurora Setup", Pal(2), 0, true);
}

} // namespace

Canvas PaintDefaultFace()
{
    Canvas canvas(kWidth, kHeight, kPanel);
    PaintFramePieces(canvas);
    PaintTitleButtons(canvas);
    PaintLogo(canvas);
    PaintTitleTexts(canvas);
    PaintTabs(canvas);
    PaintSwitch(canvas);
    PaintButton(canvas, 310, 80);
    PaintButton(canvas, 400, 60);
    PaintDivider(canvas);
    PaintCorner(canvas);
    PaintScrollBars(canvas);
    PaintProgress(canvas);
    // The focus marker, on a key colour that its face names as transparent.
    PaintFocusMarker(canvas, 70, 89, Pal(4), Pal(2), Pal(12));
    PaintSamples(canvas, kPalette, kPanel); // last: nothing may paint over the samples

    return canvas;
}

} // namespace skinart
