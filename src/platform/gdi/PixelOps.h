// The lowest layer of the renderer: span primitives for one pixel format.
// Operations above work in spans of clipped rectangles and call these; a
// new pixel format would add one table.
#pragma once

#include <win/types.h>

#include <cstdint>

namespace platform::gdi {

struct PixelOps {
    void (*fill)(std::uint32_t* dst, int n, std::uint32_t pixel);
    void (*xor_pixels)(std::uint32_t* dst, int n, std::uint32_t mask);
    void (*copy)(std::uint32_t* dst, const std::uint32_t* src, int n);
    // Blends `pixel` over dst by coverage 0..255 per pixel.
    void (*blend)(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t pixel);
    // Repeats an 8-pixel pattern row, starting at pattern column `phase`.
    void (*pattern)(std::uint32_t* dst, int n, const std::uint32_t* row8, int phase, bool xor_mode);
};

// 32 bits per pixel, bytes B, G, R, X (0x00RRGGBB in a uint32_t).
const PixelOps& Bgrx32();

// COLORREF is 0x00BBGGRR; the 32-bit pixel is 0x00RRGGBB.
inline std::uint32_t ToPixel(COLORREF c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF FromPixel(std::uint32_t p)
{
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace platform::gdi
