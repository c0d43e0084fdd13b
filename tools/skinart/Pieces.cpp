/*
 * Draws straight into the caller's Canvas at absolute coordinates. Each painter fills its own area
 * first and lays the shape over it, so earlier pixels there are lost; Mirror only copies.
 */
#include "Pieces.h"

#include <cmath>

namespace skinart {

void Mirror(Canvas& c, int sx, int sy, int w, int h, int dx, int dy)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            c.Set(dx + w - 1 - i, dy + j, c.Get(sx + i, sy + j));
}

void PaintSamples(Canvas& c, std::span<const Rgb> palette, Rgb panel)
{
    c.Fill(0, 0, c.Width(), 2, panel);
    // The 16th colour lands at x = 63; for k = 16 the step would give 67, so 65 is set by hand.
    for (size_t k = 0; k < palette.size(); ++k)
        c.Set(k < 16 ? 3 + 4 * static_cast<int>(k) : 65, 0, palette[k]);
    c.Set(50, 0, panel);
}

void PaintChannel(Canvas& c, int x, int y, int w, int h, bool vertical, double from, double to, Rgb panel, Rgb fill,
                  const Rgb* edge)
{
    c.Fill(x, y, w, h, panel);
    const double across = vertical ? w : h;
    // a runs across the bar and b along it, so one formula serves both directions.
    auto channel = [=](double px, double py) {
        const double a = vertical ? px - x : py - y;
        const double b = vertical ? py - y : px - x;
        return RoundRect(a, b, 1, from, across - 2, to - from, (across - 2) / 2);
    };
    c.Shape(x, y, w, h, fill, 1.0, channel);
    // The absolute distance less 0.5 leaves a line one pixel wide along the outline.
    if (edge)
        c.Shape(x, y, w, h, *edge, 1.0, [=](double px, double py) { return std::fabs(channel(px, py)) - 0.5; });
}

void PaintThumb(Canvas& c, int x, int y, int w, int h, bool vertical, Rgb around, Rgb from, Rgb to)
{
    c.Fill(x, y, w, h, around);
    const int length = vertical ? h : w;
    const double across = vertical ? w : h;
    for (int k = 0; k < length; ++k) {
        // Dividing by length - 1 makes the first strip exactly from and the last exactly to;
        // length must exceed 1.
        const Rgb shade = Mix(from, to, k / double(length - 1));
        const int sx = vertical ? x : x + k, sy = vertical ? y + k : y;
        c.Shape(sx, sy, vertical ? w : 1, vertical ? 1 : h, shade, 1.0, [=](double px, double py) {
            const double a = vertical ? px - x : py - y;
            const double b = vertical ? py - y : px - x;
            return RoundRect(a, b, 2, 1, across - 4, length - 2, (across - 4) / 2);
        });
    }
}

void PaintFocusMarker(Canvas& c, int x, int y, Rgb ring, Rgb middle, Rgb dot)
{
    c.Fill(x, y, 14, 14, Rgb{255, 0, 255});
    for (int j = 0; j < 14; ++j)
        for (int i = 0; i < 14; ++i) {
            // Measured between pixel centres: pixel (0, 6) is 6.52 away and keeps the key colour.
            const double d = std::hypot(i + 0.5 - 7, j + 0.5 - 7);
            if (d <= 6.5)
                c.Set(x + i, y + j, d >= 4.6 ? ring : (d <= 2.2 ? dot : middle));
        }
}

} // namespace skinart
