/*
 * Checks region arithmetic in two ways: Region values against a plain per-pixel model on random
 * rectangles, and the HRGN calls against results worked out by hand. Random rectangles become
 * regions, regions become grids, and the grids of the results must equal grids combined cell by
 * cell. The handle tests end by expecting no live GDI objects at all, so anything left alive
 * elsewhere in the process makes them fail.
 */
#include <platform/gdi_surface.h>
#include <platform/region.h>
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using platform::Region;

// Per-pixel model of a region on a small grid, the plain reference for the
// band arithmetic.
struct Grid {
    // RandomRects draws its coordinates from 0 to this value, so the grid covers every pixel its
    // rectangles can reach.
    static constexpr int kSize = 24;
    bool cells[kSize][kSize] = {};
    explicit Grid(const Region& r)
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                cells[y][x] = r.Contains(x, y);
    }
    Grid() = default;
    bool operator==(const Grid& o) const
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (cells[y][x] != o.cells[y][x])
                    return false;
        return true;
    }
};

std::vector<RECT> RandomRects(std::mt19937& rng)
{
    // The upper bound is included because right and bottom edges are exclusive: an edge at 24
    // still ends at pixel 23.
    std::uniform_int_distribution<int> coord(0, Grid::kSize);
    // A count of 0 is possible, so empty regions are among the cases.
    std::uniform_int_distribution<int> count(0, 5);
    std::vector<RECT> rects;
    for (int i = count(rng); i > 0; --i) {
        int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        // Sorting each pair puts the edges in order; two equal draws make an empty rectangle,
        // which must add no pixels.
        rects.push_back(RECT{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
    }
    return rects;
}

Region RandomRegion(std::mt19937& rng)
{
    return Region::FromRects(RandomRects(rng));
}

TEST(Region, FromRectsCoversExactlyItsRectangles)
{
    // With a fixed seed, the round number in a failure message leads back to the same rectangles
    // on the same standard library.
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        const std::vector<RECT> rects = RandomRects(rng);
        const Region r = Region::FromRects(rects);
        // Adding the rectangles one at a time must end in the same region as building from the
        // whole list.
        Region folded;
        for (const RECT& rc : rects)
            folded = folded.Union(Region(rc));
        ASSERT_TRUE(r == folded) << round;
        for (int y = 0; y < Grid::kSize; ++y)
            for (int x = 0; x < Grid::kSize; ++x) {
                // Membership is worked out from the rectangles alone, so this check does not
                // depend on Union.
                bool inside = false;
                for (const RECT& rc : rects)
                    inside = inside || (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom);
                ASSERT_EQ(inside, r.Contains(x, y)) << round << " at " << x << "," << y;
            }
    }
}

TEST(Region, BandArithmeticMatchesPerPixelModelOnRandomCases)
{
    std::mt19937 rng(20261218);
    for (int round = 0; round < 400; ++round) {
        // The two regions are initialised in order, so a always takes the earlier random numbers.
        const Region a = RandomRegion(rng), b = RandomRegion(rng);
        const Grid ga(a), gb(b);
        Grid want_or, want_and, want_diff, want_xor;
        for (int y = 0; y < Grid::kSize; ++y)
            for (int x = 0; x < Grid::kSize; ++x) {
                want_or.cells[y][x] = ga.cells[y][x] || gb.cells[y][x];
                want_and.cells[y][x] = ga.cells[y][x] && gb.cells[y][x];
                want_diff.cells[y][x] = ga.cells[y][x] && !gb.cells[y][x];
                want_xor.cells[y][x] = ga.cells[y][x] != gb.cells[y][x];
            }
        ASSERT_TRUE(Grid(a.Union(b)) == want_or) << round;
        ASSERT_TRUE(Grid(a.Intersect(b)) == want_and) << round;
        ASSERT_TRUE(Grid(a.Subtract(b)) == want_diff) << round;
        ASSERT_TRUE(Grid(a.Xor(b)) == want_xor) << round;
        // One set of pixels has one representation: XOR twice gives back a.
        ASSERT_TRUE(a.Xor(b).Xor(b) == a) << round;
        // Rectangles are disjoint and sorted by top, then left.
        const Region joined = a.Union(b);
        const auto& rs = joined.Rects();
        // Starting at 1 compares neighbours and also passes over an empty list, where size() - 1
        // would wrap around. Within a band, right <= left lets rectangles touch but not overlap.
        for (size_t i = 1; i < rs.size(); ++i)
            ASSERT_TRUE(rs[i - 1].top < rs[i].top || (rs[i - 1].top == rs[i].top && rs[i - 1].right <= rs[i].left));
    }
}

// Both CombineRgn and GetRgnBox must report `kind`; `box` is the bounding box, all zeros for an
// empty region.
struct CombineCase {
    const char* what;
    int mode;
    RECT a, b;
    int kind;
    RECT box;
};

TEST(RegionHandles, CombineReportsKindAndBox)
{
    // The kind tells whether one rectangle is enough. Cutting rows 0 to 4 off a square leaves (0,
    // 4, 10, 10), still simple, while a hole makes it complex without changing the box. The XOR of
    // columns 0 to 10 and 5 to 15 leaves 0 to 5 and 10 to 15, so it is complex with a box 15 wide.
    const CombineCase cases[] = {
        {"or of overlapping", RGN_OR, {0, 0, 10, 10}, {5, 5, 15, 15}, COMPLEXREGION, {0, 0, 15, 15}},
        {"or of adjacent rows merges", RGN_OR, {0, 0, 10, 5}, {0, 5, 10, 10}, SIMPLEREGION, {0, 0, 10, 10}},
        {"and", RGN_AND, {0, 0, 10, 10}, {5, 5, 15, 15}, SIMPLEREGION, {5, 5, 10, 10}},
        {"and of disjoint", RGN_AND, {0, 0, 5, 5}, {6, 6, 9, 9}, NULLREGION, {0, 0, 0, 0}},
        {"diff", RGN_DIFF, {0, 0, 10, 10}, {0, 0, 10, 4}, SIMPLEREGION, {0, 4, 10, 10}},
        {"diff of a hole", RGN_DIFF, {0, 0, 10, 10}, {3, 3, 6, 6}, COMPLEXREGION, {0, 0, 10, 10}},
        {"xor of equal", RGN_XOR, {2, 2, 8, 8}, {2, 2, 8, 8}, NULLREGION, {0, 0, 0, 0}},
        {"xor of overlapping", RGN_XOR, {0, 0, 10, 10}, {5, 0, 15, 10}, COMPLEXREGION, {0, 0, 15, 10}},
        {"copy", RGN_COPY, {1, 2, 3, 4}, {0, 0, 0, 0}, SIMPLEREGION, {1, 2, 3, 4}},
    };
    // CombineRgn needs an existing destination and replaces its contents, so one region serves all
    // cases.
    HRGN dst = CreateRectRgn(0, 0, 0, 0);
    for (const CombineCase& c : cases) {
        HRGN a = CreateRectRgnIndirect(&c.a);
        HRGN b = CreateRectRgnIndirect(&c.b);
        EXPECT_EQ(c.kind, CombineRgn(dst, a, b, c.mode)) << c.what;
        RECT box;
        EXPECT_EQ(c.kind, GetRgnBox(dst, &box)) << c.what;
        EXPECT_TRUE(EqualRect(&box, &c.box)) << c.what << ": " << box.left << "," << box.top << "," << box.right
                                             << "," << box.bottom;
        DeleteObject(a);
        DeleteObject(b);
    }
    DeleteObject(dst);
    EXPECT_EQ(0u, platform::LiveGdiObjectCount());
}

TEST(RegionHandles, QueriesOffsetAndEquality)
{
    HRGN r = CreateRectRgn(10, 10, 0, 0);  // corners in either order
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_TRUE(PtInRegion(r, 9, 9));
    EXPECT_FALSE(PtInRegion(r, 10, 9));  // right and bottom are outside
    RECT touching{10, 0, 20, 10}, inside{5, 5, 6, 6};
    EXPECT_FALSE(RectInRegion(r, &touching));
    EXPECT_TRUE(RectInRegion(r, &inside));
    // The square from 0 to 10 moves to x 5 to 15 and y -5 to 5, so (14, 4) becomes its last pixel
    // and (4, 4) falls just left of it.
    EXPECT_EQ(SIMPLEREGION, OffsetRgn(r, 5, -5));
    EXPECT_TRUE(PtInRegion(r, 14, 4));
    EXPECT_FALSE(PtInRegion(r, 4, 4));

    // The same pixels built two ways compare equal.
    HRGN a = CreateRectRgn(5, -5, 10, 5);
    HRGN b = CreateRectRgn(10, -5, 15, 5);
    HRGN ab = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ab, a, b, RGN_OR);
    // Columns 5 to 10 and 10 to 15 together give the moved square, while a alone is only its left
    // half.
    EXPECT_TRUE(EqualRgn(ab, r));
    EXPECT_FALSE(EqualRgn(a, r));

    // Deleted handles are refused, and handle values are not reused.
    DeleteObject(a);
    // The destination and b are still valid; one dead source is enough to fail the call.
    EXPECT_EQ(ERROR, CombineRgn(ab, a, b, RGN_OR));
    EXPECT_EQ(ERROR, OffsetRgn(a, 1, 1));
    EXPECT_FALSE(DeleteObject(a));
    HRGN fresh = CreateRectRgn(0, 0, 1, 1);
    // Created right after a deletion, when a table that recycles its slots would hand out the old
    // value.
    EXPECT_NE(a, fresh);
    EXPECT_EQ(nullptr, platform::RegionOf(a));
    // a is left out because it is already deleted.
    for (HRGN h : {r, b, ab, fresh})
        DeleteObject(h);
    EXPECT_EQ(0u, platform::LiveGdiObjectCount());
}

} // namespace
