// Scroll bar geometry: thumb size and place, hit testing, and the position a
// dragged thumb stands for.
#include "ScrollBarGeometry.h"

#include <gtest/gtest.h>

using namespace platform::controls;

namespace {

// A vertical bar 16 wide and 216 high: arrows of 16, a track of 184.
constexpr RECT kBar{0, 0, 16, 216};

// Normalizes as its last step, since page and position can only be limited once the whole range is
// known.
ScrollState State(int min, int max, UINT page, int pos)
{
    ScrollState s;
    s.min = min;
    s.max = max;
    s.page = page;
    s.pos = pos;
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
    // Both range ends count, so 0 to 99 is 100 positions and the last one with a page of 25 is 99
    // - 25 + 1 = 75. There the thumb starts at 184 - 46 = 138.
    ScrollLayout end = LayoutScrollBar(kBar, true, State(0, 99, 25, 75));
    EXPECT_EQ(end.thumb_start + end.thumb_length, end.track_length);
}

TEST(ScrollBarGeometry, NormalizeKeepsPageAndPositionInRange)
{
    EXPECT_EQ(State(0, 99, 25, 200).pos, 75);
    EXPECT_EQ(State(0, 99, 25, -5).pos, 0);
    // The page is cut to the ten positions that exist. That leaves 0 as the only position, so
    // nothing scrolls and the thumb has no length.
    EXPECT_EQ(State(0, 9, 50, 3).page, 10u);
    EXPECT_FALSE(State(0, 9, 50, 3).CanScroll());
    EXPECT_EQ(LayoutScrollBar(kBar, true, State(0, 9, 50, 3)).thumb_length, 0);
}

TEST(ScrollBarGeometry, HitTestingFindsEachPart)
{
    ScrollLayout l = LayoutScrollBar(kBar, true, State(0, 99, 25, 30));
    // The thumb's start is relative to the track, so the arrow's length is added to get a point on
    // the bar.
    int thumb_top = l.track_start + l.thumb_start;
    EXPECT_EQ(HitScrollBar(l, {8, 5}), ScrollPart::LineUp);
    EXPECT_EQ(HitScrollBar(l, {8, thumb_top - 1}), ScrollPart::PageUp);
    EXPECT_EQ(HitScrollBar(l, {8, thumb_top}), ScrollPart::Thumb);
    // The thumb's end is exclusive: the first pixel after it already pages down.
    EXPECT_EQ(HitScrollBar(l, {8, thumb_top + l.thumb_length}), ScrollPart::PageDown);
    EXPECT_EQ(HitScrollBar(l, {8, 210}), ScrollPart::LineDown);
    EXPECT_EQ(HitScrollBar(l, {20, 100}), ScrollPart::None);
}

TEST(ScrollBarGeometry, DraggedThumbGivesBackItsPosition)
{
    for (int pos : {0, 1, 17, 42, 74, 75}) {
        ScrollState s = State(0, 99, 25, pos);
        ScrollLayout l = LayoutScrollBar(kBar, true, s);
        // The thumb has 138 pixels of travel for 75 steps, so each position has a pixel of its own
        // and survives the rounding both ways.
        EXPECT_EQ(PositionForThumb(l, s, l.thumb_start), pos) << pos;
    }
    ScrollState s = State(0, 99, 25, 0);
    ScrollLayout l = LayoutScrollBar(kBar, true, s);
    // Dragging beyond either end of the track stops at the first or last position.
    EXPECT_EQ(PositionForThumb(l, s, -40), 0);
    EXPECT_EQ(PositionForThumb(l, s, 1000), 75);
}

} // namespace
