/*
 * Implements the span primitives for 0x00RRGGBB pixels and hands them out as one constant table
 * through Bgrx32. The functions keep no state and do no clipping, so the caller must pass spans
 * that lie wholly inside its buffers.
 */
#include "PixelOps.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

void Fill(std::uint32_t* dst, int n, std::uint32_t pixel)
{
    std::fill_n(dst, n, pixel);
}

void XorPixels(std::uint32_t* dst, int n, std::uint32_t mask)
{
    for (int i = 0; i < n; ++i)
        dst[i] = (dst[i] ^ mask) & 0x00FFFFFFu;
}

void Copy(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // memmove, because source and destination may overlap when pixels move within one surface.
    std::memmove(dst, src, static_cast<size_t>(n) * sizeof(std::uint32_t));
}

void Blend(std::uint32_t* dst, const std::uint8_t* coverage, int n, std::uint32_t pixel)
{
    const std::uint32_t pr = (pixel >> 16) & 0xFF, pg = (pixel >> 8) & 0xFF, pb = pixel & 0xFF;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = coverage[i];
        if (a == 0)
            continue;
        if (a == 255) {
            dst[i] = pixel;
            continue;
        }
        const std::uint32_t d = dst[i];
        const std::uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        // Rounded division by 255.
        auto mix = [a](std::uint32_t s, std::uint32_t t) {
            // With s = 255, t = 0 and a = 128, v is 32768 and the result (32768 + 128) >> 8 = 128.
            const std::uint32_t v = s * a + t * (255 - a) + 128;
            return (v + (v >> 8)) >> 8;
        };
        dst[i] = (mix(pr, dr) << 16) | (mix(pg, dg) << 8) | mix(pb, db);
    }
}

void Pattern(std::uint32_t* dst, int n, const std::uint32_t* row8, int phase, bool xor_mode)
{
    for (int i = 0; i < n; ++i) {
        // The mask wraps the column: phase 6 reads 6, 7, 0, 1 and so on.
        const std::uint32_t p = row8[(phase + i) & 7];
        dst[i] = xor_mode ? ((dst[i] ^ p) & 0x00FFFFFFu) : p;
    }
}

const PixelOps kBgrx32{Fill, XorPixels, Copy, Blend, Pattern};

}  // namespace

const PixelOps& Bgrx32()
{
    return kBgrx32;
}

}  // namespace platform::gdi
