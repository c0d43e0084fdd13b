// Images in and out of the drawing layer: the pixels of a DC, a bitmap or a
// surface written as PNG or BMP (screenshots, reference images), and PNG and
// BMP files read back (comparisons, the pictures of web pages).
#pragma once

#include <platform/gdi_surface.h>
#include <win/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top-down

    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Image& other) const = default;
};

// The pixels a DC draws on: its whole selected bitmap (memory DC) or the
// surface rectangle of its device (surface DC, from its origin to the
// surface's end). Empty for a dead handle.
Image ImageOfDC(HDC hdc);
Image ImageOfBitmap(HBITMAP bitmap);
Image ImageOfSurface(const Surface& surface);

// Host paths. False when the file cannot be written or read.
bool WritePng(const std::string& path, const Image& image);
bool WriteBmp(const std::string& path, const Image& image);  // 24 bits, bottom-up
// Sides up to 32768 pixels.
bool ReadPng(const std::string& path, Image& image);
// Uncompressed Windows bitmaps of 1, 4, 8, 24 or 32 bits per pixel, either
// row order, sides up to 32768 pixels. The image is unchanged on failure.
bool ReadBmp(const std::string& path, Image& image);

}  // namespace platform
