// One scene that uses every family of drawing calls together, as a skinned
// window paints itself: a stretched 24-bit picture, a shaped frame region,
// styled lines, a halftone drag frame, a focus rectangle and clipped text.
// Its reference image is also the sample picture of the drawing docs.
#include "GdiTestSupport.h"

#include <win/gdi.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Sample, SkinnedPanel)
{
    if (AddFontResource("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") == 0)
        GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
    gdi_test::Canvas c(160, 96, RGB(40, 44, 52));
    HDC dc = c.dc();

    // A 16 x 8 gradient picture stretched over the title bar.
    const gdi_test::Dib face = gdi_test::MakeDib(16, 8, 24, {}, [](int x, int y) {
        return static_cast<std::uint32_t>(((40 + x * 12) << 16) | ((90 + y * 15) << 8) | 200);
    });
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, 160, 20, 0, 0, 16, 8, face.bits(), face.info(), DIB_RGB_COLORS, SRCCOPY);

    // A frame with cut corners: the union of three rectangles, outlined.
    HRGN shape = CreateRectRgn(6, 26, 154, 90);
    HRGN cut = CreateRectRgn(8, 24, 152, 92);
    HRGN body = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(body, shape, cut, RGN_OR);
    HBRUSH panel = CreateSolidBrush(RGB(236, 238, 242));
    FillRgn(dc, body, panel);

    HPEN dot = CreatePen(PS_DOT, 1, RGB(90, 90, 110));
    HPEN solid = CreatePen(PS_SOLID, 2, RGB(200, 60, 40));
    HGDIOBJ old_pen = SelectObject(dc, dot);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 14, 60, nullptr);
    LineTo(dc, 146, 60);
    SelectObject(dc, solid);
    MoveToEx(dc, 14, 84, nullptr);
    LineTo(dc, 60, 70);
    LineTo(dc, 100, 80);
    LineTo(dc, 146, 66);
    SelectObject(dc, old_pen);

    // Text in the skin's font, clipped to its cell.
    HFONT title = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS,
                             "DejaVu Sans");
    HFONT body_font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS,
                                 "DejaVu Sans");
    HGDIOBJ old_font = SelectObject(dc, title);
    SetTextColor(dc, RGB(255, 255, 255));
    ExtTextOut(dc, 8, 3, 0, nullptr, "Setup", 5, nullptr);
    SelectObject(dc, body_font);
    SetTextColor(dc, RGB(30, 30, 40));
    RECT cell{14, 32, 146, 48};
    ExtTextOut(dc, 14, 32, ETO_CLIPPED, &cell, "Place icon on the desktop", 25, nullptr);
    SelectObject(dc, old_font);
    RECT focus{12, 31, 148, 49};
    DrawFocusRect(dc, &focus);

    // The rubber band of interactive sizing: the halftone brush inverted.
    WORD rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH halftone = CreatePatternBrush(bits);
    HGDIOBJ old_brush = SelectObject(dc, halftone);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    PatBlt(dc, 100, 8, 56, 3, PATINVERT);
    PatBlt(dc, 100, 8, 3, 30, PATINVERT);
    SelectObject(dc, old_brush);

    EXPECT_TRUE(gdi_test::MatchesReference("sample", c.image()));
    for (HGDIOBJ h : {HGDIOBJ(shape), HGDIOBJ(cut), HGDIOBJ(body), HGDIOBJ(panel), HGDIOBJ(dot), HGDIOBJ(solid),
                      HGDIOBJ(title), HGDIOBJ(body_font), HGDIOBJ(bits), HGDIOBJ(halftone)})
        EXPECT_TRUE(DeleteObject(h));
}

} // namespace
