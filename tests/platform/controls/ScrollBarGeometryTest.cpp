// Scroll bar geometry: thumb size and place, hit testing, and the position a
// dragged thumb stands for.
#include "ScrollBarGeometry.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform::controls;

namespace {

// A vertical bar 16 wide and 216 high: arrows of 16, a track of 184.
constexpr RECT kBar{0, 0, 16, 216};

ScrollState State(int min, int max, UINT page, int pos)
{
    ScrollState s;
    s.min = min;
    s.max = max;
    s.page = page;
    s.pos = pos;
    // Tests pass raw values and get the state as the layout expects it, with page and position
    // already brought into range.
    s.Normalize();
    return s;
}

TEST(ScrollBarGeometry, ThumbIsProportionalToThePage)
{
    ScrollLayout l = LayoutScrollBar(kBar, true, State(0, 99, 25, 0));
    EXPECT_EQ(l.track_start, 16);
    EXPECT_EQ(l.track_length, 184);
    EXPECT_EQ(l.thumb_length, 46);  // 184 * 25 / 100
    EXPECT_EQ(l.thumb_start, 0);
    // The last position is 99 - 25 + 1 = 75, where the thumb must touch the end of the track: 138
    // + 46 = 184.
    ScrollLayout end = LayoutScrollBar(kBar, true, State(0, 99, 25, 75));
    EXPECT_EQ(end.thumb_start + end.thumb_length, end.track_length);
}

TEST(ScrollBarGeometry, NormalizeKeepsPageAndPositionInRange)
{
    EXPECT_EQ(State(0, 99, 25, 200).pos, 75);
    EXPECT_EQ(State(0, 99, 25, -5).pos, 0);
    // Ten positions cannot hold a page of 50, so the page shrinks to 10. The only position left is
    // 0, and a bar that cannot scroll has no thumb.
    EXPECT_EQ(State(0, 9, 50, 3).page, 10u);
    EXPECT_FALSE(State(0, 9, 50, 3).CanScroll());
    EXPECT_EQ(LayoutScrollBar(kBar, true, State(0, 9, 50, 3)).thumb_length, 0);
}

TEST(ScrollBarGeometry, HitTestingFindsEachPart)
{
    ScrollLayout l = LayoutScrollBar(kBar, true, State(0, 99, 25, 30));
    // thumb_start counts from the start of the track, while hit testing takes points in the bar's
    // coordinates. Here the thumb starts 138 * 30 / 75 = 55 pixels down the track, so it covers 71
    // up to but not including 117.
    int thumb_top = l.track_start + l.thumb_start;
    EXPECT_EQ(HitScrollBar(l, {8, 5}), ScrollPart::LineUp);
    EXPECT_EQ(HitScrollBar(l, {8, thumb_top - 1}), ScrollPart::PageUp);
    EXPECT_EQ(HitScrollBar(l, {8, thumb_top}), ScrollPart::Thumb);
    EXPECT_EQ(HitScrollBar(l, {8, thumb_top + l.thumb_length}), ScrollPart::PageDown);
    EXPECT_EQ(HitScrollBar(l, {8, 210}), ScrollPart::LineDown);
    EXPECT_EQ(HitScrollBar(l, {20, 100}), ScrollPart::None);
}

TEST(ScrollBarGeometry, DraggedThumbGivesBackItsPosition)
{
    // The thumb travels 184 - 46 = 138 pixels for 75 steps. With more than one pixel per step,
    // neighbouring positions get different pixels and the way back can be exact.
    for (int pos : {0, 1, 17, 42, 74, 75}) {
        ScrollState s = State(0, 99, 25, pos);
        ScrollLayout l = LayoutScrollBar(kBar, true, s);
        EXPECT_EQ(PositionForThumb(l, s, l.thumb_start), pos) << pos;
    }
    ScrollState s = State(0, 99, 25, 0);
    ScrollLayout l = LayoutScrollBar(kBar, true, s);
    EXPECT_EQ(PositionForThumb(l, s, -40), 0);
    EXPECT_EQ(PositionForThumb(l, s, 1000), 75);
}

// Ranges and bars at the ends of the int range: up to 2^32 positions and
// 2^31 pixels of track, laid out and hit without overflow.
TEST(ScrollBarGeometry, RangesAtTheEndsOfTheIntRange)
{
    struct Case {
        const char* what;
        RECT bar;
        int min, max;
        UINT page;
        int pos;
        int max_pos, normal_pos;
        UINT normal_page;
        int thumb_start, thumb_length;
    };
    // The height is 2^32 - 1, more than an int holds, so a plain bottom - top would overflow.
    constexpr RECT kTall{0, INT_MIN, 16, INT_MAX};
    // In the first row the thumb has its least length of 16, which leaves 168 pixels of travel,
    // and position 0 is half-way: 84. In the second, the page of 2^31 takes half the track, and
    // the last position is INT_MAX - 2^31 + 1 = 0. The inverted range collapses onto its min. The
    // tall bar's start fits a length held to INT_MAX: half of 2147483647 - 32 - 16 is 1073741799.
    const Case cases[] = {
        {"whole range, no page", kBar, INT_MIN, INT_MAX, 0, 0, INT_MAX, 0, 0, 84, 16},
        {"whole range, half page", kBar, INT_MIN, INT_MAX, 0x80000000u, INT_MAX, 0, 0, 0x80000000u, 92, 92},
        {"page above the range", kBar, 0, INT_MAX, UINT_MAX, INT_MAX, 0, 0, 0x80000000u, 0, 0},
        {"inverted range", kBar, INT_MAX, INT_MIN, 10, 0, INT_MAX, INT_MAX, 0, 0, 0},
        {"tall bar", kTall, INT_MIN, INT_MAX, 0, 0, INT_MAX, 0, 0, 1073741799, 16},
    };
    for (const Case& c : cases) {
        const ScrollState s = State(c.min, c.max, c.page, c.pos);
        EXPECT_EQ(c.max_pos, s.MaxPos()) << c.what;
        EXPECT_EQ(c.normal_pos, s.pos) << c.what;
        EXPECT_EQ(c.normal_page, s.page) << c.what;
        const ScrollLayout l = LayoutScrollBar(c.bar, true, s);
        EXPECT_EQ(c.thumb_start, l.thumb_start) << c.what;
        EXPECT_EQ(c.thumb_length, l.thumb_length) << c.what;
        // Two of the rows have no thumb, so there is no drag to convert. For the others, even the
        // extreme offsets must end at the first and last position.
        if (l.thumb_length > 0) {
            EXPECT_EQ(c.min, PositionForThumb(l, s, INT_MIN)) << c.what;
            EXPECT_EQ(s.MaxPos(), PositionForThumb(l, s, INT_MAX)) << c.what;
        }
    }
    const ScrollLayout tall = LayoutScrollBar(kTall, true, State(INT_MIN, INT_MAX, 0, 0));
    // 20 pixels from the top is past the arrow of 16 but far above the thumb; 20 from the bottom
    // is still track, and 1 from the bottom is in the arrow.
    EXPECT_EQ(ScrollPart::PageUp, HitScrollBar(tall, POINT{8, INT_MIN + 20}));
    EXPECT_EQ(ScrollPart::PageDown, HitScrollBar(tall, POINT{8, INT_MAX - 20}));
    EXPECT_EQ(ScrollPart::LineDown, HitScrollBar(tall, POINT{8, INT_MAX - 1}));
}

} // namespace
