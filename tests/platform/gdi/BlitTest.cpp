// BitBlt against a per-pixel model: every source raster operation, sources
// that reach past their bitmap, a clipped destination, and copies within
// one bitmap that overlap in either direction.
#include "GdiTestSupport.h"

#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using gdi_test::Canvas;

constexpr int kW = 12, kH = 9;

// A colour different in every pixel and every channel.
COLORREF Colour(int x, int y, int salt)
{
    return RGB((x * 37 + y * 11 + salt) & 0xFF, (x * 5 + y * 71 + salt * 3) & 0xFF, (x * 101 + y * 29 + salt * 7) & 0xFF);
}

void Paint(Canvas& canvas, int salt)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            SetPixel(canvas.dc(), x, y, Colour(x, y, salt));
}

std::vector<COLORREF> Pixels(const Canvas& canvas)
{
    std::vector<COLORREF> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            out.push_back(canvas.at(x, y));
    return out;
}

// The model: what BitBlt(x, y, w, h, from xs, ys) leaves in `dst`, given the
// pixels before; pixels whose source lies outside the source bitmap or whose
// target lies outside `clip` keep their value.
std::vector<COLORREF> Model(const std::vector<COLORREF>& dst, const std::vector<COLORREF>& src, int x, int y, int w,
                            int h, int xs, int ys, const RECT& clip, const std::function<COLORREF(COLORREF, COLORREF)>& op)
{
    std::vector<COLORREF> out = dst;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int tx = x + i, ty = y + j, sx = xs + i, sy = ys + j;
            if (sx < 0 || sy < 0 || sx >= kW || sy >= kH || tx < clip.left || ty < clip.top || tx >= clip.right ||
                ty >= clip.bottom)
                continue;
            out[ty * kW + tx] = op(dst[ty * kW + tx], src[sy * kW + sx]) & 0x00FFFFFFu;
        }
    }
    return out;
}

TEST(Blits, RasterOperationsMatchPerPixelModel)
{
    struct Case {
        const char* name;
        DWORD rop;
        std::function<COLORREF(COLORREF, COLORREF)> op;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, [](COLORREF, COLORREF s) { return s; }},
        {"SRCINVERT", SRCINVERT, [](COLORREF d, COLORREF s) { return d ^ s; }},
        {"SRCAND", SRCAND, [](COLORREF d, COLORREF s) { return d & s; }},
        {"SRCPAINT", SRCPAINT, [](COLORREF d, COLORREF s) { return d | s; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](COLORREF, COLORREF s) { return ~s; }},
    };
    // Source rectangles inside, past the left and top, and past the right
    // and bottom of the source; the destination clipped to a band.
    struct Placement {
        int x, y, w, h, xs, ys;
    };
    const Placement placements[] = {{2, 1, 7, 5, 3, 2}, {0, 0, 8, 6, -3, -2}, {4, 3, 8, 6, 7, 5}};
    const RECT clip{1, 2, 10, 7};
    for (const Case& c : cases) {
        for (const Placement& p : placements) {
            Canvas src(kW, kH), dst(kW, kH);
            Paint(src, 1);
            Paint(dst, 2);
            const std::vector<COLORREF> expected =
                Model(Pixels(dst), Pixels(src), p.x, p.y, p.w, p.h, p.xs, p.ys, clip, c.op);
            IntersectClipRect(dst.dc(), clip.left, clip.top, clip.right, clip.bottom);
            ASSERT_TRUE(BitBlt(dst.dc(), p.x, p.y, p.w, p.h, src.dc(), p.xs, p.ys, c.rop));
            SelectClipRgn(dst.dc(), nullptr);
            EXPECT_EQ(expected, Pixels(dst)) << c.name << " from (" << p.xs << "," << p.ys << ")";
        }
    }
}

TEST(Blits, OverlappingCopiesWithinOneBitmap)
{
    // Scrolling a bitmap into itself: each pixel gets the value its source
    // had before the copy, whichever way the two rectangles overlap.
    const int shifts[][2] = {{1, 1}, {-1, -1}, {3, 0}, {-3, 0}, {0, 2}, {0, -2}, {2, -1}};
    const RECT all{0, 0, kW, kH};
    for (const auto& s : shifts) {
        Canvas c(kW, kH);
        Paint(c, 3);
        const std::vector<COLORREF> before = Pixels(c);
        const int x = 2 + s[0], y = 2 + s[1];
        const std::vector<COLORREF> expected =
            Model(before, before, x, y, 7, 5, 2, 2, all, [](COLORREF, COLORREF v) { return v; });
        ASSERT_TRUE(BitBlt(c.dc(), x, y, 7, 5, c.dc(), 2, 2, SRCCOPY));
        EXPECT_EQ(expected, Pixels(c)) << "shift " << s[0] << "," << s[1];
    }
}

TEST(Blits, RefusedCalls)
{
    Canvas a(4, 4);
    EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 2, 2, a.dc(), 0, 0, 0x00BB0226u));  // MERGEPAINT is not offered
    EXPECT_TRUE(BitBlt(a.dc(), 0, 0, 0, 2, a.dc(), 0, 0, SRCCOPY));       // nothing to copy
}

}  // namespace
