// Painting: only invalid areas are painted, a parent without WS_CLIPCHILDREN
// paints over its children, window regions clip, the desktop DC inverts,
// ScrollWindow moves pixels and invalidates what it uncovers.
#include "Fixture.h"

#include <algorithm>

namespace lumo::test {
namespace {

// Builds a pixel as the screen stores it, red in the high byte, while the RGB macro puts red in
// the low byte. Pure red is 0xFF0000 here and 0x0000FF as a COLORREF, so the two must not be
// mixed: RGB for drawing, Rgb for comparing.
constexpr DWORD Rgb(int r, int g, int b)
{
    return static_cast<DWORD>((r << 16) | (g << 8) | b);
}

class Paint : public UserTest {};

TEST_F(Paint, OnlyTheInvalidAreaIsRepainted)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 40, 40);
    Handle(w, PaintWith(RGB(255, 0, 0)));
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_PAINT), 1);
    EXPECT_EQ(PixelAt(100, 100), Rgb(255, 0, 0));

    ClearLog();
    // A return of 0 means that nothing was waiting. Without this a leftover paint could hide in
    // the counts below.
    EXPECT_EQ(platform::headless::RunPending(), 0) << "nothing is invalid";

    // A new handler invalidates nothing by itself; the old red stays until an area is marked.
    Handle(w, PaintWith(RGB(0, 0, 255)));
    RECT part{10, 10, 20, 20};
    InvalidateRect(w, &part, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &part));
    // The handler fills the whole client area, but the DC from BeginPaint is clipped to the update
    // area, so just the marked square turns blue.
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_PAINT), 1);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    // The square 10 to 20 lies at 110 to 120 on the screen. Right and bottom edges are exclusive:
    // 119 is the last blue pixel and 120 is still red.
    EXPECT_EQ(PixelAt(110, 110), Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(119, 119), Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(120, 120), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(105, 105), Rgb(255, 0, 0));

    // ValidateRect takes an area back before it is painted.
    ClearLog();
    InvalidateRect(w, &part, FALSE);
    ValidateRect(w, &part);
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_PAINT), 0);
}

TEST_F(Paint, EraseComesFirstAndFillsWithTheClassBrush)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    platform::headless::RunPending();
    ClearLog();
    InvalidateRect(w, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT at once, so no RunPending is needed.
    UpdateWindow(w);
    auto log = Log({WM_PAINT, WM_ERASEBKGND});
    ASSERT_EQ(log.size(), 2u);
    // The paint message stands first because Proc logs it before DefWindowProc calls BeginPaint.
    // The window has no handler, so the colour comes from the erasing alone.
    EXPECT_EQ(log[0].message, WM_PAINT);
    EXPECT_EQ(log[1].message, WM_ERASEBKGND);  // sent from BeginPaint
    DWORD window = GetSysColor(COLOR_WINDOW);
    // GetSysColor returns a COLORREF, so its parts are taken out and put together in pixel order.
    EXPECT_EQ(PixelAt(5, 5), Rgb(GetRValue(window), GetGValue(window), GetBValue(window)));
}

TEST_F(Paint, ParentPaintsOverChildrenUnlessItClipsThem)
{
    // The child's pixel after green was drawn over the parent's whole client area: green when the
    // parent does not clip its children, the child's own blue when it does.
    struct Case {
        DWORD parent_style;
        DWORD child_pixel;
    };
    for (Case c : {Case{0, Rgb(0, 255, 0)}, Case{WS_CLIPCHILDREN, Rgb(0, 0, 255)}}) {
        SCOPED_TRACE(c.parent_style);
        HWND parent = Make("parent", WS_POPUP | WS_VISIBLE | c.parent_style, 200, 200, 100, 100);
        HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, parent);
        Handle(parent, PaintWith(RGB(255, 255, 0)));
        Handle(child, PaintWith(RGB(0, 0, 255)));
        platform::headless::RunPending();
        EXPECT_EQ(PixelAt(215, 215), Rgb(0, 0, 255)) << "children paint after their parent";

        // Drawing through GetDC marks nothing as invalid, so the child gets no chance to repaint
        // itself over the green.
        HDC dc = GetDC(parent);
        RECT all{0, 0, 100, 100};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        ReleaseDC(parent, dc);
        // The point is 15, 15 in the parent and inside the child, which covers 10 to 40. The next
        // one, 5, 5, lies beside the child and must be green in both cases.
        EXPECT_EQ(PixelAt(215, 215), c.child_pixel);
        EXPECT_EQ(PixelAt(205, 205), Rgb(0, 255, 0));
        // Both rounds use the same place on the screen, so the first pair of windows has to go.
        DestroyWindow(parent);
    }
}

TEST_F(Paint, InvalidatingAParentRepaintsOverlappingChildren)
{
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND inside = Make("inside", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
    HWND outside = Make("outside", WS_CHILD | WS_VISIBLE, 60, 60, 20, 20, parent);
    (void)inside;
    (void)outside;
    platform::headless::RunPending();
    ClearLog();
    // The corner reaches 40, which takes in the child at 10 to 30 and misses the one at 60 to 80.
    RECT corner{0, 0, 40, 40};
    InvalidateRect(parent, &corner, TRUE);
    platform::headless::RunPending();
    EXPECT_EQ(Count("parent", WM_PAINT), 1);
    EXPECT_EQ(Count("inside", WM_PAINT), 1);
    EXPECT_EQ(Count("outside", WM_PAINT), 0);
    auto order = Log({WM_PAINT});
    // The parent has no WS_CLIPCHILDREN, so a child that painted earlier would be painted over.
    EXPECT_EQ(order[0].window, "parent");
}

TEST_F(Paint, DestroyingAChildRepaintsOnlyWhatItCovered)
{
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND shown = Make("shown", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
    HWND hidden = Make("hidden", WS_CHILD, 50, 50, 20, 20, parent);
    // Empties the update areas, so whatever the parent reports below comes from the destroyed
    // children.
    platform::headless::RunPending();
    RECT update;
    // The hidden child goes first, while the parent has nothing pending; after the other one its
    // effect could not be told apart.
    DestroyWindow(hidden);
    EXPECT_FALSE(GetUpdateRect(parent, &update, FALSE)) << "a hidden child covered nothing";
    DestroyWindow(shown);
    ASSERT_TRUE(GetUpdateRect(parent, &update, FALSE));
    // Position 10 plus size 20 gives the edge 30, in client coordinates of the parent.
    RECT covered{10, 10, 30, 30};
    EXPECT_TRUE(EqualRect(&update, &covered));
}

TEST_F(Paint, LaterSiblingsLieAboveAndBringWindowToTopRepaints)
{
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 600, 100, 100, 100);
    // WS_CLIPSIBLINGS keeps each child from painting over a sibling above it, so the overlap shows
    // the z-order and not the order of painting.
    HWND first = Make("first", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 60, 60, parent);
    HWND second = Make("second", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 30, 30, 60, 60, parent);
    Handle(first, PaintWith(RGB(255, 0, 0)));
    Handle(second, PaintWith(RGB(0, 0, 255)));
    platform::headless::RunPending();
    // The children meet at 30 to 60 in the parent, which is 630 to 660 across and 130 to 160 down
    // on the screen. The point 680, 180 used below belongs to the second child alone.
    EXPECT_EQ(PixelAt(640, 140), Rgb(0, 0, 255)) << "the later sibling covers the overlap";
    // The raised child must get its formerly covered part painted again, because nothing here
    // invalidates it.
    BringWindowToTop(first);
    platform::headless::RunPending();
    EXPECT_EQ(PixelAt(640, 140), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(680, 180), Rgb(0, 0, 255));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), first) << "GW_CHILD is the topmost child";
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
}

TEST_F(Paint, WindowRegionClipsDrawingAndTheScreen)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 300, 300, 20, 20);
    Handle(w, PaintWith(RGB(255, 0, 0)));
    // The region leaves out the first five columns. Since the window takes it over, it must not be
    // deleted or used here again.
    SetWindowRgn(w, CreateRectRgn(5, 0, 20, 20), TRUE);  // the window owns the region now
    platform::headless::RunPending();
    EXPECT_EQ(PixelAt(310, 310), Rgb(255, 0, 0));
    // x = 302 is column 2 of the window and outside its region. It is compared with a desktop
    // pixel just left of the window instead of a fixed colour.
    EXPECT_EQ(PixelAt(302, 310), platform::headless::ScreenPixel(290, 310)) << "desktop shows through";
    // GetWindowRgn fills a region that must already exist. This copy belongs to the test, which
    // therefore deletes it.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w, copy), SIMPLEREGION);
    DeleteObject(copy);
}

TEST_F(Paint, DesktopDcInvertsOverWindows)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50);
    Handle(w, PaintWith(RGB(255, 0, 0)));
    platform::headless::RunPending();
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(screen);
    // The bar runs from 390 to 420 and crosses the window's left edge at 400, so one call covers
    // desktop and window. Inverting flips every bit of the colour: red 0xFF0000 becomes 0x00FFFF.
    PatBlt(screen, 390, 420, 30, 3, DSTINVERT);
    EXPECT_EQ(PixelAt(410, 421), Rgb(0, 255, 255));
    // Drawing the same frame again erases it.
    PatBlt(screen, 390, 420, 30, 3, DSTINVERT);
    EXPECT_EQ(PixelAt(410, 421), Rgb(255, 0, 0));
    ReleaseDC(nullptr, screen);
}

// Each row of the client area in its own colour: red 8 * y.
const Handler kPaintRows = PaintBy([](HDC dc, const RECT& client) {
    // The colours differ for rows 0 to 31, as 8 * 31 = 248 still fits a byte; from row 32 on they
    // repeat. The windows that scroll are 30 rows high, so there a colour tells which row a pixel
    // came from.
    for (int y = 0; y < client.bottom; ++y) {
        HBRUSH brush = CreateSolidBrush(RGB(8 * y, 0, 0));
        RECT row{0, y, client.right, y + 1};
        FillRect(dc, &row, brush);
        DeleteObject(brush);
    }
});

// Asks whether a point in client coordinates is waiting to be painted. The final FALSE of
// GetUpdateRgn means no erasing, so asking leaves the pending area as it was.
bool UpdateHolds(HWND hwnd, int x, int y)
{
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, update, FALSE);
    const bool in = PtInRegion(update, x, y) != FALSE;
    DeleteObject(update);
    return in;
}

TEST_F(Paint, ScrollWindowMovesPixelsAndInvalidatesOnlyWhatItUncovers)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 300, 20, 30);
    Handle(w, kPaintRows);
    platform::headless::RunPending();
    // A pending area moves with the pixels it belongs to.
    RECT pending{0, 20, 20, 22};
    InvalidateRect(w, &pending, FALSE);
    // Rows 5 to 29 move to 0 to 24 at once, before any painting: the top row shows 8 * 5 = 40 and
    // row 24 shows 8 * 29 = 232.
    ASSERT_TRUE(ScrollWindow(w, 0, -5, nullptr, nullptr));
    EXPECT_EQ(PixelAt(110, 300), Rgb(40, 0, 0)) << "row 5 is now at the top";
    EXPECT_EQ(PixelAt(110, 324), Rgb(232, 0, 0));
    // Rows 20 and 21 were pending and have moved to 15 and 16, while 25 to 29 were uncovered. Rows
    // 14, 17 and 24, next to those areas, must stay valid.
    for (int y : {15, 16, 25, 29})
        EXPECT_TRUE(UpdateHolds(w, 10, y)) << y;
    for (int y : {0, 14, 17, 24})
        EXPECT_FALSE(UpdateHolds(w, 10, y)) << y;
    ClearLog();
    platform::headless::RunPending();
    EXPECT_EQ(Count("w", WM_PAINT), 1);
    EXPECT_EQ(PixelAt(110, 329), Rgb(232, 0, 0)) << "the uncovered rows painted again";

    // A child half outside its parent: what comes from the hidden half is
    // painted again, and a clip rectangle keeps the rest in place.
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE, 200, 300, 40, 40);
    // The parent is 40 wide, so just columns 0 to 9 of this child are visible.
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 30, 0, 20, 30, parent);
    Handle(child, kPaintRows);
    platform::headless::RunPending();
    ASSERT_TRUE(ScrollWindow(child, -5, 0, nullptr, nullptr));
    // Column 7 takes its pixels from column 12, which was never on the screen, so it has to be
    // painted. Column 2 comes from the visible column 7.
    EXPECT_TRUE(UpdateHolds(child, 7, 3)) << "its source lay outside the parent";
    EXPECT_FALSE(UpdateHolds(child, 2, 3));
    platform::headless::RunPending();
    RECT top{0, 0, 20, 10};
    // The last argument is the clip rectangle: rows 0 to 9 change, though their source may lie
    // below it. Row 0 gets row 2 with 16, row 9 gets row 11 with 88, and row 12 keeps its 96.
    ASSERT_TRUE(ScrollWindow(child, 0, -2, nullptr, &top));
    EXPECT_EQ(PixelAt(235, 300), Rgb(16, 0, 0));
    EXPECT_EQ(PixelAt(235, 309), Rgb(88, 0, 0)) << "pixels move in from below the clip";
    EXPECT_EQ(PixelAt(235, 312), Rgb(96, 0, 0)) << "below the clip nothing moves";
    // Row 9 was filled from a visible, valid row, so nothing was uncovered at the lower edge of
    // the clip.
    EXPECT_FALSE(UpdateHolds(child, 2, 9));
}

// A part of the screen composed by rectangles is what the screen shows
// pixel by pixel: windows overlapping in z-order, shaped by regions, partly
// off the screen or over the taskbar, a hidden one, and an inverted frame
// drawn on the screen itself.
TEST_F(Paint, ScreenAreaIsTheScreenPixelByPixel)
{
    HWND below = Make("below", WS_POPUP | WS_VISIBLE, 100, 100, 120, 80);
    HWND shaped = Make("shaped", WS_POPUP | WS_VISIBLE, 150, 120, 100, 100);
    HWND edge = Make("edge", WS_POPUP | WS_VISIBLE, -30, 700, 90, 60);
    // Never shown; its colour would turn up in the overlap if the composition took hidden windows
    // in.
    HWND hidden = Make("hidden", WS_POPUP, 120, 110, 40, 40);
    Handle(below, kPaintRows);
    Handle(shaped, PaintWith(RGB(0, 200, 0)));
    Handle(edge, PaintWith(RGB(0, 0, 250)));
    Handle(hidden, PaintWith(RGB(9, 9, 9)));
    // A cross with a hole: several rectangles in several bands.
    HRGN cross = CreateRectRgn(30, 0, 70, 100);
    HRGN bar = CreateRectRgn(0, 30, 100, 70);
    HRGN hole = CreateRectRgn(45, 45, 55, 55);
    // CombineRgn copies the shapes into the cross, so the bar and the hole can be deleted, while
    // the cross passes to the window.
    CombineRgn(cross, cross, bar, RGN_OR);
    CombineRgn(cross, cross, hole, RGN_DIFF);
    DeleteObject(bar);
    DeleteObject(hole);
    SetWindowRgn(shaped, cross, TRUE);
    platform::headless::RunPending();
    HDC screen = GetDC(nullptr);
    // Drawn after the painting and straight on the screen, across "below" and "shaped", so the
    // image must include pixels that no window painted.
    PatBlt(screen, 90, 150, 200, 4, DSTINVERT);
    ReleaseDC(nullptr, screen);

    const RECT areas[] = {
        {88, 90, 262, 232},   // around both upper windows
        {-20, 690, 70, 768},  // off the screen's left edge, over the taskbar
        {1000, 740, 1100, 900}, // beyond the right and bottom edges
        {0, 0, 1024, 768},
    };
    for (const RECT& area : areas) {
        SCOPED_TRACE(testing::Message() << area.left << "," << area.top << " " << area.right << "," << area.bottom);
        const platform::Image image = platform::headless::ScreenImage(area);
        // The image holds just the part of the area that is on the 1024 by 768 screen, and its
        // pixel 0, 0 is the clamped corner. The area from 1000, 740 to 1100, 900 gives 24 by 28
        // pixels.
        const int left = std::max(0, int(area.left)), top = std::max(0, int(area.top));
        ASSERT_EQ(image.width, std::min(1024, int(area.right)) - left);
        ASSERT_EQ(image.height, std::min(768, int(area.bottom)) - top);
        // Counts the differences, so a broken area gives one failure and not one for each pixel.
        int differing = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                differing += image.At(x, y) != platform::headless::ScreenPixel(left + x, top + y);
        EXPECT_EQ(differing, 0);
    }
    // The area begins right of the last column, which must give an empty image.
    EXPECT_EQ(platform::headless::ScreenImage(RECT{1100, 0, 1200, 10}).pixels.size(), 0u) << "nothing on the screen";
}

TEST_F(Paint, ScreenshotIsWritten)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    // Three different parts, so an exchange of red and blue on the way through the file would
    // show.
    Handle(w, PaintWith(RGB(1, 2, 3)));
    platform::headless::RunPending();
    auto file = MakeScratchFolder() / "screen.png";
    ASSERT_TRUE(platform::headless::SaveScreenPng(file));
    platform::Image image;
    ASSERT_TRUE(platform::ReadPng(file.string(), image));
    // The file holds the whole screen, not just the window.
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    EXPECT_EQ(image.At(10, 10), Rgb(1, 2, 3));
}

} // namespace
} // namespace lumo::test
