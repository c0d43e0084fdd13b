#include "GdiTestSupport.h"

#include <platform/gdi_surface.h>
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using gdi_test::Canvas;
using gdi_test::MatchesReference;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The 8 x 8 checkerboard that the MFC halftone brush is made of.
HBRUSH MakeHalftoneBrush()
{
    WORD rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bits);
    DeleteObject(bits);
    return brush;
}

void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

TEST(Lines, EndPointIsNotDrawn)
{
    Canvas c(16, 16);
    Line(c.dc(), 1, 1, 10, 1);   // horizontal
    Line(c.dc(), 1, 3, 1, 12);   // vertical
    Line(c.dc(), 3, 3, 9, 9);    // diagonal
    Line(c.dc(), 14, 14, 12, 4); // steep, drawn upwards
    Line(c.dc(), 5, 14, 5, 14);  // zero length: nothing
    EXPECT_EQ(kBlack, c.at(1, 1));
    EXPECT_EQ(kBlack, c.at(9, 1));
    EXPECT_EQ(kWhite, c.at(10, 1));
    EXPECT_EQ(kBlack, c.at(1, 11));
    EXPECT_EQ(kWhite, c.at(1, 12));
    EXPECT_EQ(kBlack, c.at(8, 8));
    EXPECT_EQ(kWhite, c.at(9, 9));
    EXPECT_EQ(kBlack, c.at(14, 14));
    EXPECT_EQ(kWhite, c.at(12, 4));
    EXPECT_EQ(kWhite, c.at(5, 14));

    // A polyline through LineTo draws every pixel once: a closed square
    // leaves no gap at any corner.
    MoveToEx(c.dc(), 8, 11, nullptr);
    LineTo(c.dc(), 11, 11);
    LineTo(c.dc(), 11, 14);
    LineTo(c.dc(), 8, 14);
    LineTo(c.dc(), 8, 11);
    for (POINT p : {POINT{8, 11}, POINT{11, 11}, POINT{11, 14}, POINT{8, 14}})
        EXPECT_EQ(kBlack, c.at(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(MatchesReference("lines", c.image()));
}

TEST(Lines, SamePixelsInEitherDirection)
{
    // Ties between two pixels are broken by octant, so a line and its
    // reverse cover the same pixels (each with its own start point).
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int x0 = rng() % 32, y0 = rng() % 32, x1 = rng() % 32, y1 = rng() % 32;
        Canvas forward(32, 32), backward(32, 32);
        Line(forward.dc(), x0, y0, x1, y1);
        SetPixel(forward.dc(), x1, y1, kBlack);
        Line(backward.dc(), x1, y1, x0, y0);
        SetPixel(backward.dc(), x0, y0, kBlack);
        ASSERT_TRUE(forward.image() == backward.image())
            << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")";
    }
}

TEST(Lines, ClippedLinesSkipToTheVisiblePart)
{
    // Lines whose visible part is reached by jumping ahead match the same
    // lines walked pixel by pixel, cut by the clip afterwards; styled lines
    // keep their dash phase.
    std::mt19937 rng(31);
    HPEN dot = CreatePen(PS_DOT, 1, kRed);
    for (int round = 0; round < 300; ++round) {
        const int x0 = static_cast<int>(rng() % 200) - 80, y0 = static_cast<int>(rng() % 200) - 80;
        const int x1 = static_cast<int>(rng() % 200) - 80, y1 = static_cast<int>(rng() % 200) - 80;
        const RECT clip{static_cast<LONG>(rng() % 20), static_cast<LONG>(rng() % 20), 20 + static_cast<LONG>(rng() % 20),
                        20 + static_cast<LONG>(rng() % 20)};
        const bool dotted = round % 2 == 1;
        Canvas whole(40, 40), clipped(40, 40);
        if (dotted) {
            SelectObject(whole.dc(), dot);
            SelectObject(clipped.dc(), dot);
        }
        // The whole line, drawn on a canvas big enough to hold it, then cut.
        Canvas big(200, 200);
        if (dotted)
            SelectObject(big.dc(), dot);
        Line(big.dc(), x0 + 80, y0 + 80, x1 + 80, y1 + 80);
        BitBlt(whole.dc(), clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, big.dc(),
               clip.left + 80, clip.top + 80, SRCCOPY);
        IntersectClipRect(clipped.dc(), clip.left, clip.top, clip.right, clip.bottom);
        Line(clipped.dc(), x0, y0, x1, y1);
        ASSERT_TRUE(whole.image() == clipped.image())
            << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ") round " << round;
        SelectObject(whole.dc(), GetStockObject(BLACK_PEN));
        SelectObject(clipped.dc(), GetStockObject(BLACK_PEN));
        SelectObject(big.dc(), GetStockObject(BLACK_PEN));
    }
    DeleteObject(dot);

    // A line two billion pixels long costs only its visible part.
    Canvas c(8, 8);
    Line(c.dc(), -2000000000, 3, 2000000000, 3);
    EXPECT_EQ(kBlack, c.at(0, 3));
    EXPECT_EQ(kBlack, c.at(7, 3));
}

TEST(Lines, PenStyles)
{
    Canvas c(32, 24);
    HPEN wide = CreatePen(PS_SOLID, 3, kBlue);
    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    HPEN null_pen = CreatePen(PS_NULL, 1, kBlack);
    HGDIOBJ old = SelectObject(c.dc(), wide);
    Line(c.dc(), 4, 3, 27, 3);

    SelectObject(c.dc(), dot);
    SetBkColor(c.dc(), kRed);
    SetBkMode(c.dc(), OPAQUE);
    Line(c.dc(), 0, 9, 30, 9);  // gaps in the background colour
    SetBkMode(c.dc(), TRANSPARENT);
    Line(c.dc(), 0, 12, 30, 12);  // gaps left alone
    // Each LineTo starts the pattern again.
    MoveToEx(c.dc(), 0, 15, nullptr);
    LineTo(c.dc(), 4, 15);
    LineTo(c.dc(), 12, 15);

    SelectObject(c.dc(), null_pen);
    Line(c.dc(), 0, 20, 30, 20);
    SelectObject(c.dc(), old);

    // Dots: three pixels on, three off.
    const COLORREF opaque_row[] = {kBlack, kBlack, kBlack, kRed, kRed, kRed, kBlack};
    const COLORREF clear_row[] = {kBlack, kBlack, kBlack, kWhite, kWhite, kWhite, kBlack};
    const COLORREF restarted_row[] = {kBlack, kBlack, kBlack, kWhite, kBlack, kBlack, kBlack};
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(opaque_row[x], c.at(x, 9)) << x;
        EXPECT_EQ(clear_row[x], c.at(x, 12)) << x;
        EXPECT_EQ(restarted_row[x], c.at(x, 15)) << x;
    }
    EXPECT_EQ(kWhite, c.at(30, 9));  // the end point
    // A wide pen covers its width across the line and its end.
    for (int y = 2; y <= 4; ++y)
        EXPECT_EQ(kBlue, c.at(15, y)) << y;
    EXPECT_EQ(kWhite, c.at(15, 1));
    EXPECT_EQ(kBlue, c.at(27, 3));
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(kWhite, c.at(x, 20)) << x;
    EXPECT_TRUE(MatchesReference("pens", c.image()));

    // The outline of a Rectangle is one closed path: the dots run on round
    // the corners, each edge pixel drawn once, clockwise from the top left.
    Canvas r(8, 6);
    SelectObject(r.dc(), dot);
    SelectObject(r.dc(), GetStockObject(NULL_BRUSH));
    SetBkMode(r.dc(), TRANSPARENT);
    Rectangle(r.dc(), 0, 0, 8, 6);
    std::vector<POINT> path;
    for (int x = 0; x < 7; ++x) path.push_back({x, 0});
    for (int y = 0; y < 5; ++y) path.push_back({7, y});
    for (int x = 7; x > 0; --x) path.push_back({x, 5});
    for (int y = 5; y > 0; --y) path.push_back({0, y});
    for (size_t k = 0; k < path.size(); ++k)
        EXPECT_EQ(k % 6 < 3 ? kBlack : kWhite, r.at(path[k].x, path[k].y)) << "edge pixel " << k;
    SelectObject(r.dc(), GetStockObject(BLACK_PEN));

    for (HPEN p : {wide, dot, null_pen})
        DeleteObject(p);
}

TEST(Fills, BrushesPatternsAndInversions)
{
    Canvas c(40, 24);
    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH halftone = MakeHalftoneBrush();
    RECT r{2, 2, 10, 8};
    FillRect(c.dc(), &r, red);
    EXPECT_EQ(kRed, c.at(2, 2));
    EXPECT_EQ(kRed, c.at(9, 7));
    EXPECT_EQ(kWhite, c.at(10, 7));
    EXPECT_EQ(kWhite, c.at(9, 8));

    // The halftone brush: 0 bits in the text colour, 1 bits in the
    // background colour, aligned to the DC's origin.
    HGDIOBJ old_brush = SelectObject(c.dc(), halftone);
    SetTextColor(c.dc(), kBlue);
    PatBlt(c.dc(), 12, 2, 9, 6, PATCOPY);
    EXPECT_EQ(kBlue, c.at(12, 2));
    EXPECT_EQ(kWhite, c.at(13, 2));
    EXPECT_EQ(kWhite, c.at(12, 3));
    EXPECT_EQ(kBlue, c.at(13, 3));
    SetTextColor(c.dc(), kBlack);

    // PATINVERT with the halftone brush: the drag frame; twice restores.
    PatBlt(c.dc(), 0, 0, 40, 24, PATINVERT);
    PatBlt(c.dc(), 0, 0, 40, 24, PATINVERT);
    EXPECT_EQ(kRed, c.at(2, 2));
    PatBlt(c.dc(), 24, 2, 4, 4, PATINVERT);
    EXPECT_EQ(kBlack, c.at(24, 3));  // 1 bit: white XOR white
    EXPECT_EQ(kWhite, c.at(24, 2));  // 0 bit: black XOR leaves it
    PatBlt(c.dc(), 30, 2, 6, 4, DSTINVERT);
    EXPECT_EQ(kBlack, c.at(30, 2));
    SelectObject(c.dc(), old_brush);

    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT frame{2, 12, 10, 20};
    FrameRect(c.dc(), &frame, blue);
    EXPECT_EQ(kBlue, c.at(2, 12));
    EXPECT_EQ(kBlue, c.at(9, 19));
    EXPECT_EQ(kWhite, c.at(3, 13));

    // Rectangle: outline in the pen on the edge pixels, fill inside;
    // without a pen the fill stops one pixel short on the right and bottom.
    old_brush = SelectObject(c.dc(), red);
    Rectangle(c.dc(), 12, 12, 20, 20);
    EXPECT_EQ(kBlack, c.at(12, 12));
    EXPECT_EQ(kBlack, c.at(19, 19));
    EXPECT_EQ(kRed, c.at(13, 13));
    EXPECT_EQ(kWhite, c.at(20, 20));
    HGDIOBJ old_pen = SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 22, 12, 30, 20);
    EXPECT_EQ(kRed, c.at(22, 12));
    EXPECT_EQ(kRed, c.at(28, 18));
    EXPECT_EQ(kWhite, c.at(29, 19));
    SelectObject(c.dc(), old_pen);
    SelectObject(c.dc(), old_brush);

    // A focus rectangle inverts every other edge pixel; drawing it twice
    // removes it.
    RECT focus{32, 12, 38, 20};
    const platform::Image before = c.image();
    DrawFocusRect(c.dc(), &focus);
    EXPECT_EQ(kBlack, c.at(32, 12));
    EXPECT_EQ(kWhite, c.at(33, 12));
    EXPECT_EQ(kWhite, c.at(34, 14));
    EXPECT_TRUE(MatchesReference("fills", c.image()));
    DrawFocusRect(c.dc(), &focus);
    EXPECT_TRUE(before == c.image());

    for (HBRUSH b : {red, halftone, blue})
        DeleteObject(b);
}

TEST(Fills, PatternFillsMatchPerPixelModelOnRandomCases)
{
    // Fills paint one pattern period and copy it down; the model looks up
    // every pixel in the pattern by its distance from the brush origin.
    std::mt19937 rng(4242);
    WORD rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = static_cast<WORD>((rng() & 0xFF) * 0x0101);
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bits);
    HBRUSH solid = CreateSolidBrush(kRed);
    for (int round = 0; round < 100; ++round) {
        Canvas c(40, 40, kBlue);
        const int ox = rng() % 8, oy = rng() % 8, vx = static_cast<int>(rng() % 9) - 4, vy = static_cast<int>(rng() % 9) - 4;
        SetBrushOrgEx(c.dc(), ox, oy, nullptr);
        SetViewportOrgEx(c.dc(), vx, vy, nullptr);  // moves the drawing, not the pattern
        HRGN clip = CreateRectRgn(rng() % 20, rng() % 20, 20 + rng() % 20, 20 + rng() % 20);
        SelectClipRgn(c.dc(), clip);
        const LONG x0 = static_cast<LONG>(rng() % 45) - 5, x1 = static_cast<LONG>(rng() % 45) - 5;
        const LONG y0 = static_cast<LONG>(rng() % 45) - 5, y1 = static_cast<LONG>(rng() % 45) - 5;
        const RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        const bool use_solid = round % 4 == 0;
        FillRect(c.dc(), &r, use_solid ? solid : brush);
        const platform::Image image = c.image();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                COLORREF want = kBlue;
                const int lx = x - vx, ly = y - vy;
                if (PtInRegion(clip, x, y) && lx >= r.left && lx < r.right && ly >= r.top && ly < r.bottom) {
                    const int px = ((x - ox) % 8 + 8) % 8, py = ((y - oy) % 8 + 8) % 8;
                    const bool one = (rows[py] >> (15 - px)) & 1;
                    want = use_solid ? kRed : one ? kWhite : kBlack;
                }
                ASSERT_EQ(want, gdi_test::Rgb(image.At(x, y))) << "round " << round << " at " << x << "," << y;
            }
        DeleteObject(clip);
    }
    DeleteObject(brush);
    DeleteObject(solid);
    DeleteObject(bits);
}

TEST(Regions, UnionAndXorPainting)
{
    Canvas c(48, 24);
    HRGN a = CreateRectRgn(2, 2, 14, 14);
    HRGN b = CreateRectRgn(8, 8, 20, 20);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    HBRUSH blue = CreateSolidBrush(kBlue);
    CombineRgn(both, a, b, RGN_XOR);
    FillRgn(c.dc(), both, blue);
    EXPECT_EQ(kBlue, c.at(3, 3));
    EXPECT_EQ(kWhite, c.at(10, 10));  // the overlap is cut out
    EXPECT_EQ(kBlue, c.at(19, 19));

    CombineRgn(both, a, b, RGN_OR);
    OffsetRgn(both, 24, 0);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(c.dc(), red);
    PaintRgn(c.dc(), both);  // with the selected brush
    EXPECT_EQ(kRed, c.at(34, 10));
    EXPECT_EQ(kRed, c.at(26, 2));
    EXPECT_EQ(kWhite, c.at(43, 2));
    SetViewportOrgEx(c.dc(), 5, 5, nullptr);  // regions are device coordinates
    HRGN small = CreateRectRgn(20, 4, 23, 7);
    PaintRgn(c.dc(), small);
    EXPECT_EQ(kRed, c.at(-5 + 20, -5 + 4));
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    SelectObject(c.dc(), old);
    EXPECT_TRUE(MatchesReference("regions", c.image()));
    for (HGDIOBJ h : {HGDIOBJ(a), HGDIOBJ(b), HGDIOBJ(both), HGDIOBJ(blue), HGDIOBJ(red), HGDIOBJ(small)})
        DeleteObject(h);
}

TEST(Clipping, ClipRegionAndRectangles)
{
    Canvas c(24, 24);
    HRGN ring = CreateRectRgn(2, 2, 22, 22);
    HRGN hole = CreateRectRgn(8, 8, 16, 16);
    CombineRgn(ring, ring, hole, RGN_DIFF);
    EXPECT_EQ(COMPLEXREGION, SelectClipRgn(c.dc(), ring));
    DeleteObject(ring);  // the DC keeps its own copy
    RECT box;
    EXPECT_EQ(COMPLEXREGION, GetClipBox(c.dc(), &box));
    EXPECT_EQ(2, box.left);
    EXPECT_EQ(22, box.bottom);

    // GetPixel honours the clip, so the pixels are read from the bitmap.
    auto at = [&c](int x, int y) { return gdi_test::Rgb(c.image().At(x, y)); };
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT all{0, 0, 24, 24};
    FillRect(c.dc(), &all, blue);
    EXPECT_EQ(kWhite, at(1, 1));
    EXPECT_EQ(kWhite, at(10, 10));
    EXPECT_EQ(kBlue, at(2, 2));

    // Rectangle clipping narrows the region further, in logical coordinates.
    SetViewportOrgEx(c.dc(), 1, 0, nullptr);
    EXPECT_EQ(COMPLEXREGION, ExcludeClipRect(c.dc(), 3, 3, 5, 21));
    EXPECT_EQ(COMPLEXREGION, IntersectClipRect(c.dc(), -1, 0, 19, 20));
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(c.dc(), &all, red);
    EXPECT_EQ(kBlue, at(4, 10));  // excluded
    EXPECT_EQ(kRed, at(3, 10));
    EXPECT_EQ(kBlue, at(21, 10)); // outside the intersected rectangle
    EXPECT_EQ(kRed, at(19, 19));
    EXPECT_EQ(CLR_INVALID, GetPixel(c.dc(), 21, 10));  // GetPixel honours the clip
    EXPECT_TRUE(MatchesReference("clipping", c.image()));

    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(SIMPLEREGION, GetClipBox(c.dc(), &box));
    EXPECT_EQ(24, box.right);
    DeleteObject(hole);
    DeleteObject(blue);
    DeleteObject(red);
}

TEST(Extremes, CoordinatesAtTheEndsOfTheRange)
{
    // Skin templates may hold any 32-bit number. Drawing there draws exactly
    // what lies on the surface, and nothing overflows on the way (the
    // sanitizer build stops on any signed overflow).
    Canvas c(8, 8);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT band{INT32_MIN, 2, INT32_MAX, 4};
    FillRect(c.dc(), &band, red);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(kWhite, c.at(x, 1)) << x;
        EXPECT_EQ(kRed, c.at(x, 2)) << x;
        EXPECT_EQ(kRed, c.at(x, 3)) << x;
        EXPECT_EQ(kWhite, c.at(x, 4)) << x;
    }
    // The diagonal through the whole range crosses the canvas on its own
    // diagonal; a rectangle with its outline off the canvas draws nothing.
    Canvas d(8, 8);
    Line(d.dc(), INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX);
    HGDIOBJ old_brush = SelectObject(d.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(d.dc(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    SelectObject(d.dc(), old_brush);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(x == y ? kBlack : kWhite, d.at(x, y)) << x << "," << y;

    // Inversions at every pair of extreme corners, each done twice, leave
    // the canvas as it was; text and clipping there run through.
    Canvas src(8, 8, kBlue), scratch(8, 8);
    const int ends[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 5, INT32_MAX - 1, INT32_MAX};
    const platform::Image before = c.image();
    for (int viewport : {0, 7, -7}) {
        SetViewportOrgEx(c.dc(), viewport, viewport, nullptr);
        SetViewportOrgEx(scratch.dc(), viewport, viewport, nullptr);
        for (int a : ends) {
            for (int b : ends) {
                const RECT r{a, a, b, b};
                for (int twice = 0; twice < 2; ++twice) {
                    DrawFocusRect(c.dc(), &r);
                    PatBlt(c.dc(), a, a, b, b, DSTINVERT);
                    BitBlt(c.dc(), a, a, b, b, src.dc(), b, a, SRCINVERT);
                }
                ASSERT_TRUE(before == c.image()) << a << ", " << b << ", viewport " << viewport;
                IntersectClipRect(scratch.dc(), a, a, b, b);
                ExcludeClipRect(scratch.dc(), a, a, b, b);
                RECT text_box = r;
                DrawText(scratch.dc(), "Install now", -1, &text_box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                DrawText(scratch.dc(), "Install now", -1, &text_box, DT_WORDBREAK | DT_RIGHT | DT_CALCRECT);
                SelectClipRgn(scratch.dc(), nullptr);
            }
        }
    }
    DeleteObject(red);
}

TEST(Pixels, TransparentDrawingWithGetAndSetPixel)
{
    // A face drawn transparently the way the skin engine does it: draw it
    // into a memory image, take the key colour at the key point and replace
    // every key-coloured pixel by what lies beneath in the target.
    Canvas target(16, 16, RGB(0, 128, 0));
    HBRUSH red = CreateSolidBrush(kRed);
    RECT stripe{0, 6, 16, 10};
    FillRect(target.dc(), &stripe, red);

    Canvas face(8, 8, kBlue);  // the key colour
    HBRUSH white = CreateSolidBrush(kWhite);
    RECT dot{2, 2, 6, 6};
    FillRect(face.dc(), &dot, white);
    const COLORREF key = GetPixel(face.dc(), 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (GetPixel(face.dc(), x, y) == key)
                SetPixel(face.dc(), x, y, GetPixel(target.dc(), 4 + x, 4 + y));
    BitBlt(target.dc(), 4, 4, 8, 8, face.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(0, 128, 0), target.at(4, 4));
    EXPECT_EQ(kRed, target.at(4, 6));
    EXPECT_EQ(kWhite, target.at(7, 7));
    EXPECT_EQ(CLR_INVALID, GetPixel(target.dc(), 16, 0));
    EXPECT_EQ(CLR_INVALID, SetPixel(target.dc(), -1, 0, kRed));
    EXPECT_TRUE(MatchesReference("transparent", target.image()));
    DeleteObject(red);
    DeleteObject(white);
}

TEST(SurfaceDC, OriginClipAndDirtyArea)
{
    auto surface = std::make_shared<platform::Surface>(40, 30);
    EXPECT_EQ(0xFFFFFFu, surface->Pixel(0, 0));
    surface->TakeDirty();
    // A child window at (10, 5) of size 20 x 10, half covered by a sibling.
    platform::Region clip(RECT{10, 5, 30, 15});
    clip = clip.Subtract(platform::Region(RECT{20, 5, 30, 15}));
    HDC dc = platform::CreateSurfaceDC(surface, POINT{10, 5}, clip);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(40, GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(30, GetDeviceCaps(dc, VERTRES));
    EXPECT_EQ(96, GetDeviceCaps(dc, LOGPIXELSY));
    EXPECT_EQ(32, GetDeviceCaps(dc, BITSPIXEL));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(10, box.right);
    EXPECT_EQ(10, box.bottom);

    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, red);
    EXPECT_EQ(0x00FF0000u, surface->Pixel(10, 5));
    EXPECT_EQ(0x00FF0000u, surface->Pixel(19, 14));
    EXPECT_EQ(0x00FFFFFFu, surface->Pixel(20, 5));
    EXPECT_EQ(0x00FFFFFFu, surface->Pixel(9, 5));
    const platform::Region dirty = surface->TakeDirty();
    EXPECT_TRUE(dirty == platform::Region(RECT{10, 5, 20, 15}));
    EXPECT_FALSE(surface->HasDirty());

    // Whatever an operation changes lies in the dirty area.
    const platform::Image before = platform::ImageOfSurface(*surface);
    HPEN wide = CreatePen(PS_SOLID, 3, kBlue);
    HGDIOBJ old_pen = SelectObject(dc, wide);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 9, 9);
    SelectObject(dc, old_pen);
    DeleteObject(wide);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOut(dc, 1, 1, 0, nullptr, "Wj", 2, nullptr);
    HBRUSH halftone = MakeHalftoneBrush();
    HGDIOBJ old_brush = SelectObject(dc, halftone);
    PatBlt(dc, 2, 2, 5, 5, PATINVERT);
    SelectObject(dc, old_brush);
    DeleteObject(halftone);
    const platform::Image after = platform::ImageOfSurface(*surface);
    const platform::Region changed = surface->TakeDirty();
    int changes = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (before.At(x, y) != after.At(x, y)) {
                ++changes;
                EXPECT_TRUE(changed.Contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changes, 10);

    // Re-targeted to another child: the DC's own clip region is kept
    // relative to the new origin.
    IntersectClipRect(dc, 0, 0, 2, 2);
    EXPECT_TRUE(platform::SetSurfaceDCTarget(dc, POINT{30, 20}, platform::Region(RECT{0, 0, 40, 30})));
    FillRect(dc, &all, red);
    EXPECT_TRUE(surface->TakeDirty() == platform::Region(RECT{30, 20, 32, 22}));
    // A surface shrunk under its DC: drawing stays inside the new bounds.
    surface->Resize(31, 21);
    FillRect(dc, &all, red);
    EXPECT_EQ(0x00FF0000u, surface->Pixel(30, 20));
    surface->Resize(40, 30);
    EXPECT_EQ(0x00FFFFFFu, surface->Pixel(31, 21));
    EXPECT_FALSE(SelectObject(dc, GetStockObject(WHITE_BRUSH)) == nullptr);
    HBITMAP bm = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(nullptr, SelectObject(dc, bm));  // bitmaps go only into memory DCs
    DeleteObject(bm);
    DeleteObject(red);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(platform::SetSurfaceDCTarget(dc, POINT{0, 0}, platform::Region()));
    EXPECT_EQ(0u, platform::LiveGdiObjectCount());
}

} // namespace
