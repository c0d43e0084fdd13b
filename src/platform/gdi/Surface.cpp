/*
 * Keeps a pixel buffer together with the area that has changed since it was last collected.
 * Drawing code may write through the raw pixel pointer, so it has to report what it touched
 * through MarkDirty; TakeDirty then hands over the total and starts afresh. Whenever dirty_ is
 * emptied, last_dirty_ must be emptied too, because MarkDirty uses it as a shortcut.
 */
#include <platform/gdi_surface.h>

#include <algorithm>

namespace platform {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0x00FFFFFFu)
{
}

void Surface::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, 0x00FFFFFFu);
    const int w = std::min(width, width_), h = std::min(height, height_);
    // Rows are copied one by one because the old and new widths give different row strides.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_.data() + static_cast<size_t>(y) * width_, w,
                    pixels.data() + static_cast<size_t>(y) * width);
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
    dirty_ = Region();
    // With a stale rectangle, shrinking a fully dirty 100 x 100 surface to 50 x 50 would make
    // MarkDirty skip the new area as already covered. The new size must also be stored by now, as
    // MarkDirty clips to it.
    last_dirty_ = RECT{0, 0, 0, 0};
    MarkDirty(RECT{0, 0, width, height});
}

void Surface::MarkDirty(const RECT& rect)
{
    if (!tracks_dirty_)
        return;
    const RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, width_),
                 std::min<LONG>(rect.bottom, height_)};
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    // Drawing sequences often touch the same area again (text over a fill);
    // skip the region arithmetic when the last rectangle already covers it.
    if (r.left >= last_dirty_.left && r.right <= last_dirty_.right && r.top >= last_dirty_.top &&
        r.bottom <= last_dirty_.bottom)
        return;
    dirty_ = dirty_.Union(Region(r));
    last_dirty_ = r;
}

Region Surface::TakeDirty()
{
    Region taken;
    std::swap(taken, dirty_);
    last_dirty_ = RECT{0, 0, 0, 0};
    return taken;
}

}  // namespace platform
