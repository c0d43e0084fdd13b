#include "GdiTestSupport.h"

#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstdint>

#include <random>

namespace {

using gdi_test::Canvas;
using gdi_test::Dib;
using gdi_test::MakeDib;
using gdi_test::MatchesReference;

const std::vector<COLORREF> kPalette = {
    RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),   RGB(255, 255, 0), RGB(0, 255, 255),
    RGB(255, 0, 255), RGB(128, 128, 128), RGB(255, 128, 0), RGB(128, 0, 255), RGB(0, 128, 255), RGB(64, 32, 0),
    RGB(200, 200, 255), RGB(32, 96, 32), RGB(160, 0, 0),  RGB(255, 255, 255),
};

std::vector<COLORREF> PaletteFor(int bits)
{
    if (bits > 8)
        return {};
    std::vector<COLORREF> p;
    for (int i = 0; i < (1 << bits); ++i)
        p.push_back(i < static_cast<int>(kPalette.size()) ? kPalette[i] : RGB(i, 255 - i, (i * 7) & 255));
    return p;
}

// A test picture: index or colour per pixel, different in every row and
// column, so a row or column off by one shows.
std::uint32_t Pattern(int bits, int x, int y)
{
    if (bits == 1)
        return ((x + y) % 3 == 0) ? 1 : 0;
    if (bits <= 8)
        return static_cast<std::uint32_t>((x + 3 * y) % (1 << (bits == 8 ? 4 : bits)));
    return (static_cast<std::uint32_t>(x * 40) << 16) | (static_cast<std::uint32_t>(y * 50) << 8) | ((x * y * 9) & 255);
}

// The colour a DIB pixel (y from the top) has, read the plain way.
COLORREF DibColor(int bits, int x, int y)
{
    const std::uint32_t v = Pattern(bits, x, y);
    return bits <= 8 ? PaletteFor(bits)[v] : gdi_test::Rgb(v);
}

class DibDepth : public ::testing::TestWithParam<int> {};

TEST_P(DibDepth, CopiedOneToOneAndStretched)
{
    const int bits = GetParam();
    const int w = 9, h = 6;  // odd width: row padding matters at every depth
    const Dib dib = MakeDib(w, h, bits, PaletteFor(bits), [bits](int x, int y) { return Pattern(bits, x, y); });
    Canvas c(40, 24);
    SetStretchBltMode(c.dc(), COLORONCOLOR);
    // The whole image 1:1 at (1, 1).
    EXPECT_EQ(h, SetDIBitsToDevice(c.dc(), 1, 1, w, h, 0, 0, 0, h, dib.bits(), dib.info(), DIB_RGB_COLORS));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(DibColor(bits, x, y), c.at(1 + x, 1 + y)) << x << "," << y;
    // A source rectangle: columns 2..5, rows 1..3 from the top, addressed by
    // its bottom edge in the bottom-up rows (height - bottom).
    SetDIBitsToDevice(c.dc(), 12, 1, 4, 3, 2, h - 4, 0, h, dib.bits(), dib.info(), DIB_RGB_COLORS);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(DibColor(bits, 2 + x, 1 + y), c.at(12 + x, 1 + y)) << x << "," << y;
    EXPECT_EQ(RGB(255, 255, 255), c.at(16, 1));
    // Stretched: twice as wide, three times as high; and shrunk.
    EXPECT_EQ(18, StretchDIBits(c.dc(), 18, 1, 18, 18, 0, 0, w, h, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            ASSERT_EQ(DibColor(bits, x / 2, y / 3), c.at(18 + x, 1 + y)) << x << "," << y;
    StretchDIBits(c.dc(), 1, 10, 5, 3, 0, 0, w, h, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_TRUE(MatchesReference("dib_" + std::to_string(bits), c.image()));
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDepth, ::testing::Values(1, 4, 8, 24, 32));

TEST(Dib, StretchMatchesPlainNearestPixelOnRandomCases)
{
    // The fast path converts each source row once and repeats rows; the
    // plain reference maps every destination pixel to its source by centres.
    std::mt19937 rng(1812);
    for (int round = 0; round < 60; ++round) {
        const int bits = std::vector<int>{1, 4, 8, 24, 32}[rng() % 5];
        const int w = 1 + rng() % 40, h = 1 + rng() % 20;  // wide enough for the 16-pixel path
        const Dib dib = MakeDib(w, h, bits, PaletteFor(bits), [bits](int x, int y) { return Pattern(bits, x, y); });
        const int sx = rng() % w, sy_top = rng() % h;
        const int sw = 1 + rng() % (w - sx), sh = 1 + rng() % (h - sy_top);
        const int dw = 1 + rng() % 40, dh = 1 + rng() % 40;
        const int dx = static_cast<int>(rng() % 8) - 4, dy = static_cast<int>(rng() % 8) - 4;
        Canvas c(40, 40, RGB(1, 2, 3));
        HRGN clip = CreateRectRgn(rng() % 10, rng() % 10, 30 + rng() % 10, 30 + rng() % 10);
        SelectClipRgn(c.dc(), clip);
        StretchDIBits(c.dc(), dx, dy, dw, dh, sx, h - (sy_top + sh), sw, sh, dib.bits(), dib.info(), DIB_RGB_COLORS,
                      SRCCOPY);
        const platform::Image image = c.image();
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                COLORREF want = RGB(1, 2, 3);
                const int i = x - dx, j = y - dy;
                if (PtInRegion(clip, x, y) && i >= 0 && i < dw && j >= 0 && j < dh)
                    want = DibColor(bits, sx + (2 * i + 1) * sw / (2 * dw), sy_top + (2 * j + 1) * sh / (2 * dh));
                ASSERT_EQ(want, gdi_test::Rgb(image.At(x, y))) << "round " << round << " at " << x << "," << y;
            }
        }
        DeleteObject(clip);
    }
}

TEST(Dib, ScanBandsPlaceTheirRows)
{
    // The image given in two bands of scan lines (bottom three first, each
    // band's bits starting at its own first row) draws as the whole does.
    const int w = 5, h = 6;
    const Dib dib = MakeDib(w, h, 8, PaletteFor(8), [](int x, int y) { return Pattern(8, x, y); });
    Canvas whole(w, h), banded(w, h);
    SetDIBitsToDevice(whole.dc(), 0, 0, w, h, 0, 0, 0, h, dib.bits(), dib.info(), DIB_RGB_COLORS);
    const size_t stride = 8;  // 5 bytes padded to 8
    const auto* bits = static_cast<const std::uint8_t*>(dib.bits());
    EXPECT_EQ(3, SetDIBitsToDevice(banded.dc(), 0, 0, w, h, 0, 0, 0, 3, bits, dib.info(), DIB_RGB_COLORS));
    EXPECT_EQ(3, SetDIBitsToDevice(banded.dc(), 0, 0, w, h, 0, 0, 3, 3, bits + 3 * stride, dib.info(), DIB_RGB_COLORS));
    EXPECT_TRUE(whole.image() == banded.image());
}

TEST(Dib, SourceOutsideTheImageDrawsOnlyWhatExists)
{
    const int w = 4, h = 3;
    const Dib dib = MakeDib(w, h, 24, {}, [](int x, int y) { return Pattern(24, x, y); });
    Canvas c(12, 12, RGB(1, 2, 3));
    // Two columns left of the image and two rows above it (the source's
    // bottom edge at row 0 counted from the bottom, five rows high).
    SetDIBitsToDevice(c.dc(), 0, 0, 8, 5, -2, 0, 0, h, dib.bits(), dib.info(), DIB_RGB_COLORS);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 2 + w && y >= 2;
            EXPECT_EQ(inside ? DibColor(24, x - 2, y - 2) : RGB(1, 2, 3), c.at(x, y)) << x << "," << y;
        }
    StretchDIBits(c.dc(), 0, 6, 6, 6, 2, 0, 6, 6, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(DibColor(24, 2, 0), c.at(0, 9));
    EXPECT_EQ(RGB(1, 2, 3), c.at(2, 9));  // column 4 of the image does not exist
    EXPECT_EQ(RGB(1, 2, 3), c.at(0, 8));  // neither do rows above the top

    // A destination two billion pixels wide costs only its visible part.
    Canvas wide(4, 4);
    EXPECT_EQ(4, StretchDIBits(wide.dc(), 0, 0, 2000000000, 4, 0, 0, w, h, dib.bits(), dib.info(), DIB_RGB_COLORS,
                               SRCCOPY));
    EXPECT_EQ(DibColor(24, 0, 0), wide.at(3, 0));
    SetDIBitsToDevice(wide.dc(), -1, 0, 0x7FFFFFFF, h, 0, 0, 0, h, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(DibColor(24, 1, 0), wide.at(0, 0));
}

TEST(Dib, RefusesLayoutsItCannotRead)
{
    Canvas c(4, 4);
    Dib dib = MakeDib(2, 2, 24, {}, [](int, int) { return 0u; });
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.bytes.data());
    h->biCompression = BI_RLE8;
    EXPECT_EQ(0, StretchDIBits(c.dc(), 0, 0, 2, 2, 0, 0, 2, 2, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
    h->biCompression = BI_RGB;
    h->biBitCount = 16;
    EXPECT_EQ(0, SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS));
    h->biBitCount = 24;
    h->biSize = 12;
    EXPECT_EQ(0, SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS));
    // A height whose top-down size has no positive counterpart.
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biHeight = INT32_MIN;
    EXPECT_EQ(0, SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS));
    EXPECT_EQ(RGB(255, 255, 255), c.at(0, 0));
}

TEST(Dib, SourceCoordinatesAtTheEndsOfTheRangeDrawNothing)
{
    // Source rectangles and scan bands from a skin's numbers may lie at the
    // ends of the 32-bit range; their far edges must not wrap round into
    // the image.
    Canvas c(4, 4);
    const Dib dib = MakeDib(2, 2, 24, {}, [](int, int) { return 0x000000u; });
    const int far = INT32_MAX - 1;
    EXPECT_EQ(4, StretchDIBits(c.dc(), 0, 0, 4, 4, far, far, 4, 4, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
    EXPECT_EQ(4, StretchDIBits(c.dc(), 0, 0, 4, 4, INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX, dib.bits(),
                               dib.info(), DIB_RGB_COLORS, SRCCOPY));
    SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, far, far, 0, 2, dib.bits(), dib.info(), DIB_RGB_COLORS);
    SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0xFFFFFFF0u, 0x7FFFFFFFu, dib.bits(), dib.info(), DIB_RGB_COLORS);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(RGB(255, 255, 255), c.at(x, y)) << x << "," << y;
}

} // namespace
