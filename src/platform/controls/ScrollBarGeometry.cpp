#include "ScrollBarGeometry.h"

#include <platform/saturating.h>

#include <algorithm>
#include <cstdint>

namespace platform::controls {

// The number of positions, min to max: up to 2^32, so worked out in 64 bits.
std::int64_t ScrollState::Span() const { return std::int64_t{max} - min + 1; }

int ScrollState::MaxPos() const
{
    const std::int64_t span = Span();
    if (page == 0 || span <= 0)
        return std::max(min, max);
    return std::max(min, static_cast<int>(max - std::min<std::int64_t>(page, span) + 1));
}

void ScrollState::Normalize()
{
    const std::int64_t span = std::max<std::int64_t>(0, Span());
    if (page > span)
        page = static_cast<UINT>(span);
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
    int thickness = vertical ? platform::SaturatingSub(bar.right, bar.left) : platform::SaturatingSub(bar.bottom, bar.top);
    int length = platform::SaturatingSub(end, start);
    // Arrows are square; when the bar is too short they share it.
    int arrow = std::max(0, std::min(thickness, length / 2));
    auto along = [&](int a, int b) {
        return vertical ? RECT{bar.left, a, bar.right, b} : RECT{a, bar.top, b, bar.bottom};
    };
    l.arrow_up = along(start, start + arrow);
    l.arrow_down = along(end - arrow, end);
    l.track_start = start + arrow;
    l.track_length = std::max(0, length - 2 * arrow);

    if (!state.CanScroll() || l.track_length < kMinThumb)
        return l;
    int thumb = state.page == 0 ? thickness
                                : static_cast<int>(static_cast<long long>(l.track_length) * state.page / state.Span());
    thumb = std::clamp(thumb, std::min(kMinThumb, l.track_length), l.track_length);
    int pos = state.tracking ? state.track_pos : state.pos;
    const long long range = static_cast<long long>(state.MaxPos()) - state.min;
    int room = l.track_length - thumb;
    int offset = range > 0 ? static_cast<int>(static_cast<long long>(room) * (static_cast<long long>(pos) - state.min) / range)
                           : 0;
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
    const long long at = static_cast<long long>(l.vertical ? pt.y : pt.x) - l.track_start;
    if (at < l.thumb_start)
        return ScrollPart::PageUp;
    if (at >= l.thumb_start + l.thumb_length)
        return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int PositionForThumb(const ScrollLayout& l, const ScrollState& state, int thumb_offset)
{
    int room = l.track_length - l.thumb_length;
    const long long range = static_cast<long long>(state.MaxPos()) - state.min;
    if (room <= 0 || range <= 0)
        return state.min;
    thumb_offset = std::clamp(thumb_offset, 0, room);
    // Round to the nearest position so that a thumb dragged back to where it
    // started gives the position it started from. The doubled product of
    // up to 2^31 pixels and 2^32 positions needs more than 64 bits.
    const __int128 scaled = static_cast<__int128>(thumb_offset) * range * 2 + room;
    return static_cast<int>(state.min + static_cast<long long>(scaled / (2 * static_cast<__int128>(room))));
}

} // namespace platform::controls
