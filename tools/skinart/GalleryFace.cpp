// The gallery skin's pictures, painted from code: a dark header over a warm
// panel, with coral and teal accents.
//
// Map of the 512 x 160 face bitmap (x, y, width x height; y from the top).
// The same numbers appear in skins/gallery/*.ini; keep both in sync.
//
//   Colour samples  row 0: c01..c16 at x = 3, 7, 11, ..., 63 (step 4); the
//                   frame background pixel at (50, 0).
//   Frame pieces    three columns: left edge x 100 (6 wide), fill x 107
//                   (1 wide), right edge x 109 (6 wide), each cut into the
//                   bands of the window:
//                     top band      y 2, 6 high (rounded corners)
//                     title band    y 8, 22 high
//                     tab band      y 30, 20 high
//                     belt          y 52, 4 high (a coral line, then panel)
//                     side border   y 58, 1 high
//                     bottom band   y 60, 8 high (rounded corners)
//   Close button    (120, 2) 22 x 22; pressed (120, 24); over (120, 46).
//   Tab             (150, 2) 60 x 20 selected; (150, 22) normal;
//                   (150, 42) over.
//   Push button     (220, 2) 64 x 20; pressed (220, 22); over (220, 42).
//   Star button     (290, 2) 20 x 20; pressed (290, 22); over (290, 42).
//   Switch          (320, 2) 26 x 14 on; (320, 16) off; (320, 30) on, over;
//                   (320, 44) off, over.
//   Segments        three columns of 40 x 16 at x 350, 390, 430 (circle,
//                   square, triangle): selected y 2, normal y 18, over y 34.
//   Spinner         eight 16 x 16 pictures at (350, 52), 16 apart.
//   Vertical scroll (470, 2) 10 x 20 track, (482, 2) 10 x 40 thumb,
//                   (470, 24) 10 x 6 top cap, (470, 32) 10 x 6 bottom cap.
//   Horizontal      (300, 70) 20 x 10 track, (322, 70) 40 x 10 thumb,
//   scroll          (364, 70) 6 x 10 left cap, (372, 70) 6 x 10 right cap.
//   Gems            three 12 x 12 pictures at (390, 70), 12 apart.
//   Progress bar    (430, 70) 40 x 8 track, (472, 70) 40 x 8 fill.
//   Divider         (120, 70) 64 x 6.
//   Logo            (200, 70) 16 x 16, on the title band's colours.
//   Tab marker      (70, 89) 14 x 14; its top-left pixel is the key colour.
//   Everything else is the panel colour.
//
// The web page's picture is 96 x 48: a sun over two hills.
#include "GalleryFace.h"

#include "Pieces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace skinart {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 160;
constexpr double kPi = 3.14159265358979323846;

const std::array<Rgb, 16> kPalette = {{
    {42, 47, 60},    // c01 body text
    {255, 255, 255}, // c02 white
    {244, 242, 238}, // c03 panel
    {240, 112, 79},  // c04 coral
    {35, 168, 155},  // c05 teal
    {122, 127, 140}, // c06 muted text
    {232, 235, 245}, // c07 light text on the header
    {201, 196, 187}, // c08 outline
    {227, 222, 214}, // c09 divider
    {235, 231, 224}, // c10 soft fill
    {31, 36, 51},    // c11 header, dark
    {154, 163, 189}, // c12 dim text on the header
    {253, 227, 218}, // c13 selection fill
    {249, 236, 230}, // c14 hover fill
    {216, 210, 200}, // c15 shadow
    {201, 85, 58},   // c16 coral, dark
}};

Rgb Pal(int number) { return kPalette[number - 1]; }

const Rgb kPanel = Pal(3);
const Rgb kOutline = Pal(8);
const Rgb kRim{22, 26, 38};
const Rgb kHeaderTop{44, 51, 72};
const Rgb kHeaderBottom{31, 36, 51};
constexpr int kHeaderRows = 48; // top 6 + title 22 + tabs 20

Rgb HeaderColor(int row) { return Mix(kHeaderTop, kHeaderBottom, static_cast<double>(row) / (kHeaderRows - 1)); }

// Rows of the header, from the window's top row first_row on.
void Header(Canvas& c, int x, int y, int w, int first_row, int rows)
{
    for (int j = 0; j < rows; ++j)
        c.Fill(x, y + j, w, 1, HeaderColor(first_row + j));
}

// The frame's region leaves out 4, 2, 1 and 1 pixels at both ends of its
// first four rows and of its last four.
constexpr int kCornerInset[4] = {4, 2, 1, 1};

void PaintFramePieces(Canvas& c)
{
    constexpr int L = 100, F = 107, R = 109, W = 6;
    Header(c, L, 2, W, 0, kHeaderRows);
    Header(c, F, 2, 1, 0, kHeaderRows);
    // The rim: the outer column and the top row, following the corner.
    for (int j = 0; j < kHeaderRows; ++j)
        c.Set(L + (j < 4 ? kCornerInset[j] : 0), 2 + j, kRim);
    for (int i = 0; i < W; ++i)
        c.Set(L + i, 2, kRim);
    c.Set(F, 2, kRim);
    c.Set(L + 2, 3, kRim);
    c.Set(L + 3, 3, kRim);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < kCornerInset[j]; ++i)
            c.Set(L + i, 2 + j, kRim);
    Mirror(c, L, 2, W, kHeaderRows, R, 2);

    // Belt: two coral rows under the header, then the panel.
    for (int j = 0; j < 4; ++j) {
        const Rgb row = j < 2 ? Mix(Pal(4), Pal(16), j * 0.5) : kPanel;
        c.Fill(L, 52 + j, W, 1, row);
        c.Set(F, 52 + j, row);
        c.Set(L, 52 + j, j < 2 ? Pal(16) : kOutline);
    }
    Mirror(c, L, 52, W, 4, R, 52);

    // Side border: the outline, a light line, the panel.
    c.Fill(L, 58, W, 1, kPanel);
    c.Set(L, 58, kOutline);
    c.Set(L + 1, 58, Mix(kPanel, Pal(2), 0.7));
    c.Set(F, 58, kPanel);
    Mirror(c, L, 58, W, 1, R, 58);

    // Bottom band: the panel, the outline on the last row and around the
    // rounded corners (painted from the bottom row up).
    c.Fill(L, 60, W, 8, kPanel);
    c.Fill(F, 60, 1, 8, kPanel);
    for (int j = 0; j < 8; ++j) {
        const int row = 60 + 7 - j;
        const int inset = j < 4 ? kCornerInset[j] : 0;
        for (int i = 0; i < inset; ++i)
            c.Set(L + i, row, kOutline);
        c.Set(L + inset, row, kOutline);
    }
    for (int i = 0; i < W; ++i)
        c.Set(L + i, 67, kOutline);
    c.Set(F, 67, kOutline);
    c.Set(L + 2, 66, kOutline);
    c.Set(L + 3, 66, kOutline);
    Mirror(c, L, 60, W, 8, R, 60);
}

void PaintCloseButton(Canvas& c)
{
    constexpr int X = 120, S = 22;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * S;
        Header(c, X, y, S, 6, S); // the title band's rows
        const double cx = X + 11, cy = y + 11;
        if (state > 0)
            c.Shape(X, y, S, S, state == 1 ? Pal(16) : Pal(4), 1.0,
                    [=](double px, double py) { return Circle(px, py, cx, cy, 8); });
        const Rgb ink = state == 0 ? Pal(12) : Pal(2);
        c.Shape(X, y, S, S, ink, 1.0, [=](double px, double py) {
            return std::min(Segment(px, py, cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5, 0.8),
                            Segment(px, py, cx - 3.5, cy + 3.5, cx + 3.5, cy - 3.5, 0.8));
        });
    }
}

void PaintTabs(Canvas& c)
{
    constexpr int X = 150, W = 60, H = 20;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * H;
        Header(c, X, y, W, 28, H); // the tab band's rows
        auto tab = [=](double px, double py) { return RoundRect(px, py, X + 2, y + 3, W - 4, H + 8, 5); };
        if (state == 0) {
            c.Shape(X, y, W, H, kPanel, 1.0, tab);
            c.Shape(X, y, W, H, Pal(4), 1.0, [=](double px, double py) {
                return std::max(tab(px, py), std::fabs(py - (y + 4.5)) - 1.0);
            });
        } else {
            c.Shape(X, y, W, H, Pal(7), state == 2 ? 0.16 : 0.07, tab);
        }
    }
}

void PaintPushButton(Canvas& c)
{
    constexpr int X = 220, W = 64, H = 20;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * H;
        c.Fill(X, y, W, H, kPanel);
        const Rgb top = state == 1 ? Pal(16) : state == 2 ? Rgb{248, 136, 104} : Pal(4);
        const Rgb bottom = state == 1 ? Pal(16) : Mix(Pal(4), Pal(16), 0.6);
        c.Shape(X, y, W, H, Pal(15), 0.7, [=](double px, double py) { return RoundRect(px, py, X + 1, y + 2, W - 2, H - 2, 6); });
        for (int j = 0; j < H; ++j)
            c.Shape(X, y + j, W, 1, Mix(top, bottom, j / double(H - 1)), 1.0,
                    [=](double px, double py) { return RoundRect(px, py, X + 1, y + 1, W - 2, H - 3, 6); });
    }
}

void PaintStarButton(Canvas& c)
{
    constexpr int X = 290, S = 20;
    for (int state = 0; state < 3; ++state) {
        const int y = 2 + state * S;
        c.Fill(X, y, S, S, kPanel);
        const double cx = X + 10, cy = y + 10;
        const Rgb disc = state == 1 ? Rgb{24, 130, 120} : state == 2 ? Rgb{52, 192, 178} : Pal(5);
        c.Shape(X, y, S, S, disc, 1.0, [=](double px, double py) { return Circle(px, py, cx, cy, 9); });
        // A five-pointed star: inside when the angle's radius reaches.
        c.Shape(X, y, S, S, Pal(2), 1.0, [=](double px, double py) {
            const double dx = px - cx, dy = py - cy;
            const double a = std::atan2(dy, dx) + kPi / 2;
            const double k = std::fmod(std::fabs(a) * 5 / (2 * kPi), 1.0);
            const double reach = 2.4 + 3.4 * std::fabs(1 - 2 * k);
            return std::hypot(dx, dy) - reach;
        });
    }
}

void PaintSwitch(Canvas& c)
{
    constexpr int X = 320, W = 26, H = 14;
    for (int state = 0; state < 4; ++state) {
        const int y = 2 + state * H;
        const bool on = state % 2 == 0, over = state >= 2;
        c.Fill(X, y, W, H, kPanel);
        const Rgb track = on ? (over ? Rgb{52, 192, 178} : Pal(5)) : (over ? Pal(12) : kOutline);
        c.Shape(X, y, W, H, track, 1.0, [=](double px, double py) { return RoundRect(px, py, X + 1, y + 1, W - 2, H - 2, 6); });
        const double knob = on ? X + W - 8 : X + 7;
        c.Shape(X, y, W, H, Pal(2), 1.0, [=](double px, double py) { return Circle(px, py, knob, y + 7, 4.6); });
    }
}

void PaintSegments(Canvas& c)
{
    constexpr int W = 40, H = 16;
    for (int k = 0; k < 3; ++k) {
        const int x = 350 + k * W;
        for (int state = 0; state < 3; ++state) {
            const int y = 2 + state * H;
            c.Fill(x, y, W, H, kPanel);
            const Rgb fill = state == 0 ? Pal(11) : state == 2 ? Pal(14) : Pal(10);
            c.Shape(x, y, W, H, fill, 1.0, [=](double px, double py) { return RoundRect(px, py, x + 1, y + 1, W - 2, H - 2, 4); });
            c.Shape(x, y, W, H, kOutline, 1.0, [=](double px, double py) {
                return std::fabs(RoundRect(px, py, x + 1, y + 1, W - 2, H - 2, 4)) - 0.5;
            });
            const Rgb ink = state == 0 ? Pal(2) : Pal(1);
            const double cx = x + W / 2.0, cy = y + H / 2.0;
            c.Shape(x, y, W, H, ink, 1.0, [=](double px, double py) {
                if (k == 0)
                    return Circle(px, py, cx, cy, 4.2);
                if (k == 1)
                    return RoundRect(px, py, cx - 4, cy - 4, 8, 8, 1);
                // A triangle: the largest of three half-plane distances.
                const double d1 = (py - (cy + 4));
                const double d2 = ((px - cx) * 0.87 - (py - (cy - 4.5)) * 0.5) - 0.0;
                const double d3 = (-(px - cx) * 0.87 - (py - (cy - 4.5)) * 0.5) - 0.0;
                return std::max({d1, d2, d3});
            });
        }
    }
}

void PaintSpinner(Canvas& c)
{
    constexpr int Y = 52, S = 16;
    for (int frame = 0; frame < 8; ++frame) {
        const int x = 350 + frame * S;
        c.Fill(x, Y, S, S, kPanel);
        for (int dot = 0; dot < 8; ++dot) {
            const double a = dot * kPi / 4;
            const double cx = x + 8 + 5.2 * std::cos(a), cy = Y + 8 + 5.2 * std::sin(a);
            // The leading dot is the strongest; the seven behind it fade.
            const int behind = (frame - dot + 8) % 8;
            c.Shape(x, Y, S, S, Pal(4), 1.0 - behind * 0.11,
                    [=](double px, double py) { return Circle(px, py, cx, cy, 1.6); });
        }
    }
}

void PaintScrollBars(Canvas& c)
{
    const Rgb fill = Pal(10), light{246, 160, 136}, strong = Pal(4);
    PaintChannel(c, 470, 2, 10, 20, true, -10, 40, kPanel, fill, nullptr);
    PaintThumb(c, 482, 2, 10, 40, true, fill, light, strong);
    PaintChannel(c, 470, 24, 10, 6, true, 1, 20, kPanel, fill, nullptr);
    PaintChannel(c, 470, 32, 10, 6, true, -14, 5, kPanel, fill, nullptr);
    PaintChannel(c, 300, 70, 20, 10, false, -10, 40, kPanel, fill, nullptr);
    PaintThumb(c, 322, 70, 40, 10, false, fill, light, strong);
    PaintChannel(c, 364, 70, 6, 10, false, 1, 20, kPanel, fill, nullptr);
    PaintChannel(c, 372, 70, 6, 10, false, -14, 5, kPanel, fill, nullptr);
}

void PaintGems(Canvas& c)
{
    const Rgb colours[3] = {Pal(4), Pal(5), {232, 178, 52}};
    for (int k = 0; k < 3; ++k) {
        const int x = 390 + 12 * k, y = 70;
        c.Fill(x, y, 12, 12, kPanel);
        c.Shape(x, y, 12, 12, colours[k], 1.0,
                [=](double px, double py) { return std::fabs(px - (x + 6)) + std::fabs(py - (y + 6)) - 5; });
        c.Shape(x, y, 12, 12, Pal(2), 0.55, [=](double px, double py) {
            return std::max(std::fabs(px - (x + 6)) + std::fabs(py - (y + 6)) - 5, py - (y + 5.0));
        });
    }
}

void PaintProgress(Canvas& c)
{
    PaintChannel(c, 430, 70, 40, 8, false, -10, 60, kPanel, Pal(10), nullptr);
    c.Fill(472, 70, 40, 8, Pal(10));
    for (int k = 0; k < 40; ++k)
        c.Shape(472 + k, 70, 1, 8, Mix(Pal(5), Pal(4), k / 39.0), 1.0,
                [=](double px, double py) { return RoundRect(px, py, 472, 71, 40, 6, 3); });
}

void PaintDivider(Canvas& c)
{
    constexpr int X = 120, Y = 70, W = 64;
    c.Fill(X, Y, W, 6, kPanel);
    for (int i = 0; i < W; ++i) {
        const double edge = std::min(1.0, std::min(i, W - 1 - i) / 12.0);
        c.Blend(X + i, Y + 3, Pal(4), 0.15 + 0.75 * edge);
    }
}

void PaintLogo(Canvas& c)
{
    constexpr int X = 200, Y = 70;
    // On the title band's colour where the caption draws it (3 rows below
    // the band's top).
    Header(c, X, Y, 16, 9, 16);
    c.Shape(X, Y, 16, 16, Pal(4), 1.0, [=](double px, double py) { return RoundRect(px, py, X + 1, Y + 1, 14, 14, 4); });
    c.Shape(X, Y, 16, 16, Pal(5), 1.0, [=](double px, double py) {
        return std::max(RoundRect(px, py, X + 1, Y + 1, 14, 14, 4), (px - X) + (py - Y) - 16);
    });
    c.Shape(X, Y, 16, 16, Pal(2), 1.0, [=](double px, double py) { return Circle(px, py, X + 8, Y + 8, 2.6); });
}

} // namespace

Canvas PaintGalleryFace()
{
    Canvas canvas(kWidth, kHeight, kPanel);
    PaintFramePieces(canvas);
    PaintCloseButton(canvas);
    PaintTabs(canvas);
    PaintPushButton(canvas);
    PaintStarButton(canvas);
    PaintSwitch(canvas);
    PaintSegments(canvas);
    PaintSpinner(canvas);
    PaintScrollBars(canvas);
    PaintGems(canvas);
    PaintProgress(canvas);
    PaintDivider(canvas);
    PaintLogo(canvas);
    PaintFocusMarker(canvas, 70, 89, Pal(4), Pal(2), Pal(5));
    PaintSamples(canvas, kPalette, kPanel); // last: nothing may paint over the samples
    return canvas;
}

Canvas PaintGalleryPicture()
{
    constexpr int W = 96, H = 48;
    Canvas canvas(W, H, Rgb{0, 0, 0});
    for (int y = 0; y < H; ++y)
        canvas.Fill(0, y, W, 1, Mix(Rgb{255, 196, 160}, Rgb{255, 236, 214}, y / double(H - 1)));
    canvas.Shape(0, 0, W, H, Pal(4), 1.0, [](double px, double py) { return Circle(px, py, 62, 22, 10); });
    canvas.Shape(0, 0, W, H, Rgb{86, 150, 130}, 1.0, [](double px, double py) {
        return (34 + 6 * std::sin(px / 15.0)) - py;
    });
    canvas.Shape(0, 0, W, H, Pal(5), 1.0, [](double px, double py) {
        return (40 + 4 * std::sin(px / 9.0 + 1.5)) - py;
    });
    return canvas;
}

} // namespace skinart
