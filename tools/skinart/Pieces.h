// Pictures that both skins paint the same way, in their own colours: the
// colour samples of the top row, mirrored frame pieces, the channels and
// thumbs of scroll bars, and the focus marker.
#pragma once

#include "Canvas.h"

#include <span>

namespace skinart {

// Mirrors a w x h block horizontally from (sx, sy) to (dx, dy).
void Mirror(Canvas& c, int sx, int sy, int w, int h, int dx, int dy);

// The first two rows in the panel colour, the palette's colours at x = 3,
// 7, 11, ... (step 4) of row 0, a 17th at x = 65, and the frame background
// pixel (50, 0) in the panel colour.
void PaintSamples(Canvas& c, std::span<const Rgb> palette, Rgb panel);

// A channel along a scroll bar or a cap of one: `fill` rounded at its ends
// from..to (pixels along the bar) on `panel`, with an `edge` line when one
// is given.
void PaintChannel(Canvas& c, int x, int y, int w, int h, bool vertical, double from, double to, Rgb panel, Rgb fill,
                  const Rgb* edge);
// A thumb: a rounded bar shading from `from` to `to` along it, on `around`.
void PaintThumb(Canvas& c, int x, int y, int w, int h, bool vertical, Rgb around, Rgb from, Rgb to);

// The 14 x 14 focus marker at (x, y): a ring, a light middle and a dot on
// the key colour (255, 0, 255), with hard edges only: antialiased pixels
// would keep traces of the key colour.
void PaintFocusMarker(Canvas& c, int x, int y, Rgb ring, Rgb middle, Rgb dot);

} // namespace skinart
