// Geometry of a standard scroll bar: where its arrows, track and thumb lie
// for a given state, which part a point hits, and which position a thumb
// dragged to an offset stands for. Pure arithmetic, shared by painting,
// mouse handling and tests.
#pragma once

#include <win/types.h>

#include <cstdint>

namespace platform::controls {

struct ScrollState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int track_pos = 0;
    bool tracking = false;
    UINT disabled_arrows = 0;  // ESB_DISABLE_* bits

    // The number of positions from min to max (0 or less for none).
    std::int64_t Span() const;
    // The highest position: max - page + 1, or max without a page.
    int MaxPos() const;
    // Keeps page within the range and pos within min .. MaxPos().
    void Normalize();
    // Nothing to scroll: the page covers the whole range.
    bool CanScroll() const { return MaxPos() > min; }
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollLayout {
    bool vertical = true;
    RECT bar{};         // the whole bar (coordinates of the caller)
    RECT arrow_up{};    // up or left arrow
    RECT arrow_down{};  // down or right arrow
    RECT thumb{};       // empty when there is no room or nothing to scroll
    int track_start = 0;   // first pixel of the track along the axis
    int track_length = 0;  // pixels of the track between the arrows
    int thumb_start = 0;   // thumb offset along the axis, from track_start
    int thumb_length = 0;
};

// Smallest thumb, in pixels along the axis.
constexpr int kMinThumb = 8;

ScrollLayout LayoutScrollBar(const RECT& bar, bool vertical, const ScrollState& state);
ScrollPart HitScrollBar(const ScrollLayout& layout, POINT pt);
// The position for a thumb whose start lies at thumb_offset (pixels from the
// track start), clamped to the scrollable range.
int PositionForThumb(const ScrollLayout& layout, const ScrollState& state, int thumb_offset);

} // namespace platform::controls
