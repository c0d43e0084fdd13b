/*
 * Checks the lifetime and selection rules of GDI objects, the saving of DC state, and the
 * arithmetic of rectangles and regions. The object test compares the live object count before and
 * after its work, so whatever it creates must be deleted again, with bitmaps deselected first. The
 * rectangle and region tests run through tables of cases, each with a label that a failure prints.
 */
#include "GdiTestSupport.h"

#include <platform/gdi_surface.h>
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Objects, SelectionReturnsPreviousAndNothingLeaks)
{
    // Counted first, so that objects already alive in the process do not disturb the comparison at
    // the end.
    const size_t before = platform::LiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    // The DC counts as an object too: DC, pen, brush, font and bitmap make five.
    EXPECT_EQ(before + 5, platform::LiveGdiObjectCount());

    // A new DC already holds stock objects, and the first selection of each kind hands them back.
    EXPECT_EQ(GetStockObject(BLACK_PEN), SelectObject(dc, pen));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), SelectObject(dc, brush));
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), SelectObject(dc, font));
    // Kept until the end, because putting it back is what releases `bitmap` for deletion.
    HGDIOBJ first_bitmap = SelectObject(dc, bitmap);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(first_bitmap));
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(dc));
    EXPECT_EQ(pen, SelectObject(dc, GetStockObject(NULL_PEN)));
    // The width of a memory DC is that of its selected bitmap, here 3 pixels.
    EXPECT_EQ(3, GetDeviceCaps(dc, HORZRES));

    // A bitmap lives in one DC at a time and is not deleted while selected.
    HDC other = CreateCompatibleDC(dc);
    // The refusal leaves `other` with its default one-bit bitmap, which the monochrome case below
    // relies on.
    EXPECT_EQ(nullptr, SelectObject(other, bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    BITMAP info{};
    ASSERT_EQ(static_cast<int>(sizeof(BITMAP)), GetObject(bitmap, sizeof(info), &info));
    EXPECT_EQ(3, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);
    EXPECT_EQ(32, info.bmBitsPixel);
    // Three pixels of 4 bytes each give 12 bytes a row.
    EXPECT_EQ(12, info.bmWidthBytes);

    // A compatible bitmap of a DC over a 32-bit bitmap has 32 bits; of a DC
    // still holding its default bitmap, one bit.
    HBITMAP colour = CreateCompatibleBitmap(dc, 4, 4);
    HBITMAP mono = CreateCompatibleBitmap(other, 4, 4);
    GetObject(colour, sizeof(info), &info);
    EXPECT_EQ(32, info.bmBitsPixel);
    GetObject(mono, sizeof(info), &info);
    EXPECT_EQ(1, info.bmBitsPixel);

    // Bitmaps beyond memory are refused, not allocated.
    EXPECT_EQ(nullptr, CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr));
    EXPECT_EQ(nullptr, CreateCompatibleBitmap(dc, 100000, 100000));

    // A deleted pen is still safe in the DC that holds it, and its handle is
    // refused everywhere.
    SelectObject(dc, pen);
    // Unlike the bitmap above, a pen can be deleted while it is selected.
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(dc, 0, 0, nullptr);
    EXPECT_TRUE(LineTo(dc, 3, 0));
    EXPECT_EQ(nullptr, SelectObject(other, pen));
    EXPECT_EQ(0, GetObject(pen, 0, nullptr));
    EXPECT_EQ(0u, GetObjectType(pen));

    // Stock objects are never deleted.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    // DeleteObject reported success although it left the brush alone, so only asking for the type
    // shows that the handle still works.
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));

    SelectObject(dc, first_bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    // The brush and the font are still selected in dc; as with the pen, that does not stop their
    // deletion.
    for (HGDIOBJ h : {HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(colour), HGDIOBJ(mono)})
        EXPECT_TRUE(DeleteObject(h));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteDC(other));
    // The handle died with the first DeleteDC, so a second one fails.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(before, platform::LiveGdiObjectCount());
}

TEST(Objects, SaveAndRestoreDC)
{
    gdi_test::Canvas c(8, 8);
    const int level = SaveDC(c.dc());
    SetTextColor(c.dc(), RGB(9, 9, 9));
    SetViewportOrgEx(c.dc(), 3, 3, nullptr);
    IntersectClipRect(c.dc(), 0, 0, 1, 1);
    // One call brings back text colour, origin and clipping together, and uses up the saved level,
    // which is why the same level is refused at the end.
    ASSERT_TRUE(RestoreDC(c.dc(), level));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(c.dc()));
    POINT org;
    GetViewportOrgEx(c.dc(), &org);
    EXPECT_EQ(0, org.x);
    RECT box;
    // The 1 x 1 clip is gone, so the box is the whole 8 x 8 canvas again.
    EXPECT_EQ(SIMPLEREGION, GetClipBox(c.dc(), &box));
    EXPECT_EQ(8, box.right);
    EXPECT_FALSE(RestoreDC(c.dc(), level));
}

// One pair of rectangles with the expected results; `intersection` is all zeros where the two do
// not meet.
struct RectCase {
    const char* what;
    RECT a, b;
    BOOL intersects;
    RECT intersection, union_rect;
};

TEST(Rects, IntersectAndUnion)
{
    // Right and bottom edges are exclusive, so rectangles that only share the edge x = 10 do not
    // intersect.
    const RectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {"empty ignored by union", {0, 0, 0, 0}, {3, 3, 4, 4}, FALSE, {0, 0, 0, 0}, {3, 3, 4, 4}},
    };
    for (const RectCase& c : cases) {
        RECT r;
        EXPECT_EQ(c.intersects, IntersectRect(&r, &c.a, &c.b)) << c.what;
        EXPECT_TRUE(EqualRect(&r, &c.intersection)) << c.what;
        UnionRect(&r, &c.a, &c.b);
        EXPECT_TRUE(EqualRect(&r, &c.union_rect)) << c.what;
    }
    RECT r;
    SetRect(&r, 1, 2, 3, 4);
    InflateRect(&r, 1, 1);
    OffsetRect(&r, 10, 0);
    // Inflating gives {0, 1, 4, 5} and offsetting {10, 1, 14, 5}: the left edge 10 is inside, the
    // right edge 14 is not.
    EXPECT_TRUE(PtInRect(&r, POINT{10, 1}));
    EXPECT_FALSE(PtInRect(&r, POINT{14, 1}));
    SetRectEmpty(&r);
    EXPECT_TRUE(IsRectEmpty(&r));
}

// Moving or growing a rectangle or region past the ends of the int range
// holds its edges there; a region squeezed to nothing is empty.
TEST(Rects, OffsetsAndInflationsSaturateAtTheIntRange)
{
    // `inflate` chooses whether dx and dy go to InflateRect or to OffsetRect.
    struct MoveCase {
        const char* what;
        RECT start;
        bool inflate;
        int dx, dy;
        RECT want;
    };
    // Each edge is held on its own, so a size can change: {INT_MIN, 0, INT_MAX, 5} moved right by
    // 1 gets a new left edge while the right one stays. Deflating by INT_MIN even leaves left
    // greater than right, and the result is not put in order.
    const MoveCase cases[] = {
        {"normal offset", {1, 2, 3, 4}, false, 10, -10, {11, -8, 13, -6}},
        {"offset past the top", {0, 0, 10, 10}, false, INT_MAX, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {"offset past the bottom", {-10, -10, 0, 0}, false, INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
        {"edge already at the end", {INT_MIN, 0, INT_MAX, 5}, false, 1, 0, {INT_MIN + 1, 0, INT_MAX, 5}},
        {"inflate to the whole range", {-1, -1, 1, 1}, true, INT_MAX, INT_MAX, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"deflate by INT_MIN", {10, 10, 20, 20}, true, INT_MIN, INT_MIN, {INT_MAX, INT_MAX, INT_MIN + 20, INT_MIN + 20}},
    };
    for (const MoveCase& c : cases) {
        RECT r = c.start;
        EXPECT_TRUE(c.inflate ? InflateRect(&r, c.dx, c.dy) : OffsetRect(&r, c.dx, c.dy)) << c.what;
        EXPECT_TRUE(EqualRect(&r, &c.want)) << c.what << ": " << r.left << "," << r.top << "," << r.right << ","
                                            << r.bottom;
    }

    struct RegionCase {
        const char* what;
        RECT start;
        int dx, dy;
        int kind;
        RECT box;
    };
    // In the first case the left edge moves to INT_MAX - 5 and the right one stops at INT_MAX,
    // leaving a width of 5. In the second both top and bottom stop at INT_MIN, so no height
    // remains and the region is empty with a zero box. In the third INT_MAX + INT_MIN gives the
    // right edge -1.
    const RegionCase regions[] = {
        {"half pushed out", {0, 0, 10, 10}, INT_MAX - 5, 0, SIMPLEREGION, {INT_MAX - 5, 0, INT_MAX, 10}},
        {"pushed out wholly", {0, -20, 10, -10}, 0, INT_MIN, NULLREGION, {0, 0, 0, 0}},
        {"whole range moved", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, 0, SIMPLEREGION,
         {INT_MIN, INT_MIN, -1, INT_MAX}},
    };
    for (const RegionCase& c : regions) {
        HRGN rgn = CreateRectRgnIndirect(&c.start);
        EXPECT_EQ(c.kind, OffsetRgn(rgn, c.dx, c.dy)) << c.what;
        RECT box{};
        GetRgnBox(rgn, &box);
        EXPECT_TRUE(EqualRect(&box, &c.box)) << c.what << ": " << box.left << "," << box.top << "," << box.right
                                             << "," << box.bottom;
        DeleteObject(rgn);
    }
}

} // namespace
