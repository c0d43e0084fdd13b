/*
 * Checks that the GDI wrapper classes own, select and give up their handles correctly, and that
 * drawing through a DC reaches the bitmap. Canvas supplies a memory DC whose pixels can be read
 * back. Several tests note the live object count, run their work in an inner scope and compare the
 * count afterwards, so a handle left behind shows up as a difference. Handles that no wrapper owns
 * are represented by temporary wrappers, whose pointers end with CGdiObject::DeleteTempMap.
 */
#include <mfc/afxgdi.h>
#include <platform/gdi_image.h>
#include <platform/gdi_surface.h>

#include <gtest/gtest.h>

namespace {

// A memory DC over a 32-bit bitmap, filled white.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    // This is a temporary wrapper around the DC's initial bitmap, so the temporary map must not be
    // cleared while a canvas exists.
    CBitmap* previous = nullptr;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        previous = dc.SelectObject(&bitmap);
        // A bitmap created without bits has undefined contents; the fill gives the pixel checks a
        // known start.
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, bitmap before dc. Without this step the bitmap would
    // be deleted while still selected, which GDI does not allow.
    ~Canvas() { dc.SelectObject(previous); }
};

TEST(CGdiObject, OwnershipAndHandleMaps)
{
    const size_t before = platform::LiveGdiObjectCount();
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        EXPECT_EQ(before + 2, platform::LiveGdiObjectCount());
        EXPECT_EQ(&pen, CPen::FromHandle(pen));  // the owner
        LOGPEN lp{};
        // GetLogPen returns the number of bytes stored, so the full structure size means success.
        ASSERT_EQ(static_cast<int>(sizeof lp), pen.GetLogPen(&lp));
        EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
        // An object that owns a handle takes no second one.
        HPEN spare = ::CreatePen(PS_SOLID, 1, 0);
        // The refused handle still belongs to the test, which must delete it or the final count
        // would be one too high.
        EXPECT_FALSE(pen.Attach(spare));
        EXPECT_TRUE(::DeleteObject(spare));
    }
    EXPECT_EQ(before, platform::LiveGdiObjectCount());
}

TEST(CGdiObject, DestructorDeletesAndDetachKeeps)
{
    const size_t before = platform::LiveGdiObjectCount();
    HRGN kept = nullptr;
    {
        CRgn a, b;
        a.CreateRectRgn(0, 0, 10, 10);
        b.CreateRectRgn(5, 0, 15, 10);
        // The regions have the same height and overlap from x 5 to 10, so their union is one
        // rectangle, 0 to 15. The target is also a source.
        EXPECT_EQ(SIMPLEREGION, a.CombineRgn(&a, &b, RGN_OR));
        CRect box;
        a.GetRgnBox(&box);
        EXPECT_TRUE(box == CRect(0, 0, 15, 10));
        // Right and bottom edges lie outside the region, which makes (14, 9) its last point.
        EXPECT_TRUE(a.PtInRegion(CPoint(14, 9)));
        // The shift moves the left edge to 1, so (0, 0) drops out.
        EXPECT_EQ(SIMPLEREGION, a.OffsetRgn(CPoint(1, 0)));
        EXPECT_FALSE(a.PtInRegion(0, 0));
        // Detach passes ownership to the test. The destructor of b then has nothing to delete, and
        // the count stays one above the start until the explicit DeleteObject.
        kept = static_cast<HRGN>(b.Detach());
        EXPECT_EQ(nullptr, b.m_hObject);
    }
    EXPECT_EQ(before + 1, platform::LiveGdiObjectCount());
    // A handle no object owns gets a temporary wrapper of the right class,
    // which never deletes it.
    CGdiObject* wrapper = CGdiObject::FromHandle(kept);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_NE(nullptr, dynamic_cast<CRgn*>(wrapper));
    EXPECT_EQ(wrapper, CRgn::FromHandle(kept));
    // The wrapper pointer is dead after this call; only the handle may be used from here on.
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(PtInRegion(kept, 5, 5));
    EXPECT_TRUE(::DeleteObject(kept));
    EXPECT_EQ(before, platform::LiveGdiObjectCount());
}

TEST(CDC, SelectObjectReturnsThePreviousObject)
{
    const size_t before = platform::LiveGdiObjectCount();
    {
        Canvas c(8, 8);
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
        CPen* stock = c.dc.SelectObject(&red);
        ASSERT_NE(nullptr, stock);
        EXPECT_EQ(::GetStockObject(BLACK_PEN), stock->m_hObject);
        // An owned pen comes back as the very object that was selected, not as a temporary
        // wrapper.
        EXPECT_EQ(&red, c.dc.SelectObject(&blue));
        c.dc.MoveTo(0, 0);
        EXPECT_TRUE(c.dc.LineTo(4, 0));
        // LineTo leaves out its end point, so the line covers x 0 to 3 and this is its last pixel.
        EXPECT_EQ(RGB(0, 0, 255), c.dc.GetPixel(3, 0));
        // The blue pen has to leave the DC before its destructor deletes it at the end of the
        // scope.
        EXPECT_EQ(&blue, c.dc.SelectObject(stock));
        CGdiObject* old_brush = c.dc.SelectStockObject(NULL_BRUSH);
        EXPECT_EQ(::GetStockObject(WHITE_BRUSH), old_brush->m_hObject);
        c.dc.SelectObject(static_cast<CBrush*>(old_brush));

        // FillSolidRect paints through the background colour and leaves it set.
        c.dc.FillSolidRect(CRect(1, 1, 3, 3), RGB(0, 128, 0));
        EXPECT_EQ(RGB(0, 128, 0), c.dc.GetPixel(2, 2));
        EXPECT_EQ(RGB(0, 128, 0), c.dc.GetBkColor());
        EXPECT_TRUE(c.dc.GetViewportOrg() == CPoint(0, 0));
        c.dc.SetViewportOrg(2, 2);
        // The call returns the former origin, so it restores (0, 0) and proves the earlier setting
        // at once.
        EXPECT_TRUE(c.dc.SetViewportOrg(0, 0) == CPoint(2, 2));
    }
    // Temporary wrappers (the canvas's previous bitmap) are valid until then.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(before, platform::LiveGdiObjectCount());
}

TEST(CDC, HalftoneBrushIsOneSharedCheckerboard)
{
    const size_t before = platform::LiveGdiObjectCount();
    CBrush* brush = CDC::GetHalftoneBrush();
    ASSERT_NE(nullptr, brush);
    EXPECT_EQ(brush, CDC::GetHalftoneBrush());
    EXPECT_EQ(before, platform::LiveGdiObjectCount());  // kept for the process, not counted
    Canvas c(4, 4);
    c.dc.FillRect(CRect(0, 0, 4, 4), brush);
    // Pixels with an even sum of coordinates are black: (0, 0) and (1, 1) are, (1, 0) is not.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ((x + y) % 2 == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255), c.dc.GetPixel(x, y)) << x << "," << y;
    EXPECT_TRUE(::DeleteObject(*brush));  // like a stock object: nothing happens
    EXPECT_EQ(static_cast<UINT>(OBJ_BRUSH), brush->GetObjectType());
}

TEST(CDC, DrawingSequenceLeavesNoObjectsBehind)
{
    const size_t before = platform::LiveGdiObjectCount();
    {
        Canvas c(16, 16);
        // A framed cell as the skin draws it: a pen per side, selected and
        // deselected, a fill, clipped text.
        for (int side = 0; side < 4; ++side) {
            CPen pen(PS_DOT, 1, RGB(side * 60, 0, 0));
            CPen* old = c.dc.SelectObject(&pen);
            c.dc.MoveTo(side, 0);
            c.dc.LineTo(side, 15);
            // The pen is destroyed at the end of each round, so the old one must be back in the DC
            // by then.
            c.dc.SelectObject(old);
        }
        CFont font;
        font.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, "");
        CFont* old_font = c.dc.SelectObject(&font);
        c.dc.SetBkMode(TRANSPARENT);
        CRect clip(4, 4, 12, 12);
        c.dc.ExtTextOut(4, 4, ETO_CLIPPED, clip, CString("Hi"), nullptr);
        EXPECT_GT(c.dc.GetTextExtent("Hi", 2).cx, 0);
        c.dc.SelectObject(old_font);
        CRgn clip_rgn;
        clip_rgn.CreateRectRgn(0, 0, 8, 8);
        // The DC keeps a copy of the region, so the wrapper may be destroyed while clipping is
        // active.
        c.dc.SelectClipRgn(&clip_rgn);
        CRect box;
        EXPECT_EQ(SIMPLEREGION, c.dc.GetClipBox(&box));
        // The 16 by 16 bitmap is cut down to the 8 by 8 region.
        EXPECT_TRUE(box == CRect(0, 0, 8, 8));
    }
    // Temporary wrappers (the canvas's previous bitmap) are valid until then.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(before, platform::LiveGdiObjectCount());
}

} // namespace
