/*
 * Checks the arithmetic of the rectangle, point and size classes against results worked out by
 * hand. Rectangles are mostly compared edge by edge through one helper, which prints the actual
 * edges on a mismatch. Many steps in a test modify the same object, so each expected value builds
 * on the ones before it. The last test repeats the operations at the limits of int, where results
 * must clamp.
 */
#include <mfc/CPoint.h>
#include <mfc/CRect.h>
#include <mfc/CSize.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

::testing::AssertionResult Is(const RECT& r, LONG l, LONG t, LONG rr, LONG b)
{
    if (r.left == l && r.top == t && r.right == rr && r.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

TEST(CRect, MeasuresAndCorners)
{
    CRect r(10, 20, 50, 80);
    EXPECT_EQ(40, r.Width());
    EXPECT_EQ(60, r.Height());
    EXPECT_TRUE(r.Size() == CSize(40, 60));
    EXPECT_TRUE(r.CenterPoint() == CPoint(30, 50));
    // The sum of the edges is -3, and half of it is cut to -1; rounding down would give -2.
    EXPECT_TRUE(CRect(-3, -3, 0, 0).CenterPoint() == CPoint(-1, -1));  // division toward zero
    // The corners are the rectangle's own storage.
    r.TopLeft() = CPoint(0, 0);
    // Moves only the lower right corner, from (50, 80) to (51, 81), so the rectangle grows instead
    // of shifting.
    r.BottomRight().Offset(1, 1);
    EXPECT_TRUE(Is(r, 0, 0, 51, 81));
    POINT* corner = &r.BottomRight();
    corner->x = 5;
    EXPECT_EQ(5, r.right);
    EXPECT_TRUE(Is(CRect(CPoint(1, 2), CSize(3, 4)), 1, 2, 4, 6));

    CRect inverted(10, 10, 0, 0);
    // A right edge left of the left one counts as empty, until NormalizeRect swaps the edges.
    EXPECT_TRUE(inverted.IsRectEmpty());
    inverted.NormalizeRect();
    EXPECT_TRUE(Is(inverted, 0, 0, 10, 10));
    // The left and top edges belong to the rectangle, the right and bottom ones do not: x = 0 is
    // inside, x = 10 is outside.
    EXPECT_TRUE(inverted.PtInRect(CPoint(0, 9)));
    EXPECT_FALSE(inverted.PtInRect(CPoint(10, 0)));
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRect, ArithmeticAndSetOperations)
{
    CRect r(0, 0, 10, 10);
    r.InflateRect(2, 1);
    EXPECT_TRUE(Is(r, -2, -1, 12, 11));
    // Each side has its own amount, in the order left, top, right, bottom: -2+1, -1+2, 12-3 and
    // 11-4 give (-1, 1, 9, 7).
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_TRUE(Is(r, -1, 1, 9, 7));
    r.OffsetRect(CPoint(1, -1));
    EXPECT_TRUE(Is(r, 0, 0, 10, 6));
    EXPECT_TRUE(Is(r + CPoint(5, 5), 5, 5, 15, 11));
    EXPECT_TRUE(Is(r - CSize(1, 1), -1, -1, 9, 5));

    // Intersections and unions behave as the Windows functions, also when
    // the result is stored into one of the operands.
    CRect a(0, 0, 10, 10), b(5, 5, 20, 20);
    EXPECT_TRUE(Is(a & b, 5, 5, 10, 10));
    EXPECT_TRUE(Is(a | b, 0, 0, 20, 20));
    CRect c(0, 0, 4, 4);
    // The two only touch at x = 4 and share no area, so the call returns false and sets the
    // result, here c itself, to zeros.
    EXPECT_FALSE(c.IntersectRect(&c, CRect(4, 0, 8, 4)));
    EXPECT_TRUE(Is(c, 0, 0, 0, 0));
    CRect d(1, 1, 3, 3);
    d |= CRect(0, 0, 0, 0);  // an empty rectangle adds nothing
    EXPECT_TRUE(Is(d, 1, 1, 3, 3));
    d &= CRect(2, 2, 9, 9);
    EXPECT_TRUE(Is(d, 2, 2, 3, 3));
    EXPECT_TRUE(d == CRect(2, 2, 3, 3));
    EXPECT_TRUE(d != CRect(2, 2, 3, 4));
}

TEST(CPointAndCSize, ArithmeticAndPackedParameters)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_TRUE(p == CPoint(4, 5));
    EXPECT_TRUE(p - CPoint(1, 2) == CSize(3, 3));
    EXPECT_TRUE(-p == CPoint(-4, -5));
    // Mouse positions come packed with signed 16-bit halves.
    const CPoint packed(MAKELPARAM(-5, 300));
    // Read without a sign, the low half would give 65531 instead of -5.
    EXPECT_EQ(-5, packed.x);
    EXPECT_EQ(300, packed.y);
    CSize s(10, 20);
    s -= CSize(5, 5);
    EXPECT_TRUE(s == CSize(5, 15));
    EXPECT_TRUE(s + CSize(1, 1) == CSize(6, 16));
}

// At the ends of the int range every measure and every move sticks at the
// end instead of wrapping round.
TEST(Geometry, ArithmeticSaturatesAtTheIntRange)
{
    const CRect whole(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // Added or subtracted by address, a RECT gives an amount per side: adding moves the sides
    // outward, subtracting moves them inward.
    const RECT grow{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, shrink{INT_MIN, 0, INT_MIN, 0};
    struct RectCase {
        const char* what;
        CRect got;
        CRect want;
    };
    // Each edge clamps on its own, so a move can shrink a rectangle: shifting 0..10 right by
    // INT_MAX leaves both edges at INT_MAX and a width of 0.
    const RectCase rects[] = {
        {"offset up", CRect(0, 0, 10, 10) + CPoint(INT_MAX, 0), CRect(INT_MAX, 0, INT_MAX, 10)},
        {"offset down by INT_MIN", CRect(-5, 0, 5, 1) - CSize(INT_MIN, 0), CRect(INT_MAX - 4, 0, INT_MAX, 1)},
        {"minus a point", whole - CPoint(-1, 1), CRect(INT_MIN + 1, INT_MIN, INT_MAX, INT_MAX - 1)},
        {"inflated", CRect(-1, -1, 1, 1) + &grow, whole},
        {"deflated by INT_MIN", CRect(0, 0, 1, 1) - &shrink, CRect(INT_MIN, 0, INT_MAX, 1)},
        {"from a point and size", CRect(CPoint(INT_MAX - 1, 0), CSize(INT_MAX, 2)), CRect(INT_MAX - 1, 0, INT_MAX, 2)},
    };
    for (const RectCase& c : rects)
        EXPECT_TRUE(Is(c.got, c.want.left, c.want.top, c.want.right, c.want.bottom)) << c.what;

    // The true width is 2^32 - 1, which does not fit in an int.
    EXPECT_EQ(INT_MAX, whole.Width());
    EXPECT_EQ(INT_MAX, whole.Height());
    // INT_MIN + INT_MAX is -1, and half of that is cut to 0.
    EXPECT_TRUE(whole.CenterPoint() == CPoint(0, 0));
    // The sum of the edges exceeds an int although its half fits, so adding them in plain int
    // would overflow.
    EXPECT_TRUE(CRect(INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX).CenterPoint() == CPoint(INT_MAX - 1, INT_MAX - 1));
    EXPECT_TRUE(-CPoint(INT_MIN, 1) == CPoint(INT_MAX, -1));
    EXPECT_TRUE(CPoint(INT_MAX, INT_MIN) + CSize(1, -1) == CPoint(INT_MAX, INT_MIN));
    EXPECT_TRUE(CPoint(INT_MAX, 0) - CPoint(INT_MIN, 0) == CSize(INT_MAX, 0));
    // Negating INT_MIN has to clamp, whereas -INT_MAX fits and stays exact.
    EXPECT_TRUE(-CSize(INT_MIN, INT_MAX) == CSize(INT_MAX, -INT_MAX));
    EXPECT_TRUE(CSize(INT_MAX, INT_MIN) - CSize(-1, 1) == CSize(INT_MAX, INT_MIN));
}

} // namespace
