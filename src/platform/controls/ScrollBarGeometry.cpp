/*
 * Converts a scroll state and a bar rectangle into pixel positions, and a dragged thumb back into
 * a position. LayoutScrollBar is the forward step; HitScrollBar and PositionForThumb read the
 * layout it returns, so a layout has to be taken anew once the state or the bar has changed. Both
 * conversions take the upper end of the range from ScrollState::MaxPos. Nothing is kept between
 * calls.
 */
#include "ScrollBarGeometry.h"

#include <algorithm>

namespace platform::controls {

// With min 0, max 100 and page 10 the result is 100 - 10 + 1 = 91. A page larger than the range
// counts as the whole range, which gives min.
int ScrollState::MaxPos() const
{
    int span = max - min + 1;
    if (page == 0 || span <= 0)
        return std::max(min, max);
    return std::max(min, max - static_cast<int>(std::min<UINT>(page, static_cast<UINT>(span))) + 1);
}

void ScrollState::Normalize()
{
    int span = std::max(0, max - min + 1);
    if (page > static_cast<UINT>(span))
        page = static_cast<UINT>(span);
    // MaxPos is at least min, so the bounds stay in order even when max lies below min; both
    // positions then end at min.
    pos = std::clamp(pos, min, MaxPos());
    track_pos = std::clamp(track_pos, min, MaxPos());
}

ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollState& state)
{
    ScrollLayout l;
    l.vertical = vertical;
    l.bar = bar;
    int start = vertical ? bar.top : bar.left;
    int end = vertical ? bar.bottom : bar.right;
    int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int length = end - start;
    // Arrows are square; when the bar is too short they share it.
    int arrow = std::min(thickness, length / 2);
    auto along = [&](int a, int b) {
        return vertical ? RECT{bar.left, a, bar.right, b} : RECT{a, bar.top, b, bar.bottom};
    };
    l.arrow_up = along(start, start + arrow);
    l.arrow_down = along(end - arrow, end);
    l.track_start = start + arrow;
    l.track_length = std::max(0, length - 2 * arrow);

    // thumb_length stays 0 here, which HitScrollBar reads as a track without a thumb.
    if (!state.CanScroll() || l.track_length < kMinThumb)
        return l;
    int span = state.max - state.min + 1;
    // The thumb takes the page's share of the track: 100 pixels with page 10 of 101 give 9. The
    // product is 64-bit so that large ranges don't overflow.
    int thumb = state.page == 0 ? thickness
                                : static_cast<int>(static_cast<long long>(l.track_length) * state.page / span);
    thumb = std::clamp(thumb, std::min(kMinThumb, l.track_length), l.track_length);
    // During a drag the thumb follows track_pos, while pos waits for the window's answer.
    int pos = state.tracking ? state.track_pos : state.pos;
    int range = state.MaxPos() - state.min;
    int room = l.track_length - thumb;
    int offset = range > 0 ? static_cast<int>(static_cast<long long>(room) * (pos - state.min) / range) : 0;
    l.thumb_start = std::clamp(offset, 0, room);
    l.thumb_length = thumb;
    l.thumb = along(l.track_start + l.thumb_start, l.track_start + l.thumb_start + thumb);
    return l;
}

ScrollPart HitScrollBar(const ScrollLayout& l, POINT pt)
{
    auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
    if (!inside(l.bar))
        return ScrollPart::None;
    if (inside(l.arrow_up))
        return ScrollPart::LineUp;
    if (inside(l.arrow_down))
        return ScrollPart::LineDown;
    if (l.thumb_length == 0)
        return ScrollPart::None;
    int at = (l.vertical ? pt.y : pt.x) - l.track_start;
    if (at < l.thumb_start)
        return ScrollPart::PageUp;
    if (at >= l.thumb_start + l.thumb_length)
        return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int PositionForThumb(const ScrollLayout& l, const ScrollState& state, int thumb_offset)
{
    int room = l.track_length - l.thumb_length;
    int range = state.MaxPos() - state.min;
    if (room <= 0 || range <= 0)
        return state.min;
    thumb_offset = std::clamp(thumb_offset, 0, room);
    // Round to the nearest position so that a thumb dragged back to where it
    // started gives the position it started from.
    long long scaled = static_cast<long long>(thumb_offset) * range * 2 + room;
    // With room 50 and range 10, offset 12 gives (240 + 50) / 100 = 2 and offset 13 gives (260 +
    // 50) / 100 = 3.
    return state.min + static_cast<int>(scaled / (2LL * room));
}

} // namespace platform::controls
