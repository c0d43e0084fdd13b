/*
 * Holds 32-bit pixels that start out white and gathers the area changed since it was last
 * collected. MarkDirty clips and merges reported rectangles; TakeDirty hands over the sum and
 * starts afresh. Resize replaces the pixel buffer, so pointers from Pixels() do not outlive it.
 */
#include <platform/gdi_surface.h>

#include <algorithm>

namespace platform {

Surface::Surface(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, 0x00FFFFFFu)
{
}

void Surface::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, 0x00FFFFFFu);
    // Going from 100x50 to 80x60 keeps 80 pixels in each of 50 rows.
    const int w = std::min(width, m_width), h = std::min(height, m_height);
    for (int y = 0; y < h; ++y)
        std::copy_n(m_pixels.data() + static_cast<size_t>(y) * m_width, w,
                    pixels.data() + static_cast<size_t>(y) * width);
    m_pixels.swap(pixels);
    m_width = width;
    m_height = height;
    m_dirty = Region();
    // A stale rectangle could cover the whole shrunken surface, and MarkDirty would then skip it.
    m_last_dirty = RECT{0, 0, 0, 0};
    MarkDirty(RECT{0, 0, width, height});
}

void Surface::MarkDirty(const RECT& rect)
{
    if (!m_tracks_dirty)
        return;
    const RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, m_width),
                 std::min<LONG>(rect.bottom, m_height)};
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    // Drawing sequences often touch the same area again (text over a fill);
    // skip the region arithmetic when the last rectangle already covers it.
    if (r.left >= m_last_dirty.left && r.right <= m_last_dirty.right && r.top >= m_last_dirty.top &&
        r.bottom <= m_last_dirty.bottom)
        return;
    m_dirty = m_dirty.Union(Region(r));
    m_last_dirty = r;
}

Region Surface::TakeDirty()
{
    Region taken;
    std::swap(taken, m_dirty);
    // Without this, redrawing the same rectangle would go unrecorded.
    m_last_dirty = RECT{0, 0, 0, 0};
    return taken;
}

}  // namespace platform
