// Helpers for the drawing tests: a memory DC with its own bitmap, and the
// comparison with reference images.
#pragma once

#include <platform/gdi_image.h>
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gdi_test {

// A memory DC with a 32-bit bitmap of the given size, filled with `fill`.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    platform::Image image() const { return platform::ImageOfBitmap(bitmap_); }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Compares pixel for pixel with reference/<name>.png (see
// test_support/ReferenceImages.h); a failed comparison writes its images to
// failed-images/ in the suite's build folder.
::testing::AssertionResult MatchesReference(const std::string& name, const platform::Image& actual);

// A DIB in memory as a BMP file holds it: header, colour table, rows.
struct Dib {
    std::vector<std::uint8_t> bytes;
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
    const void* bits() const;
};
// A bottom-up DIB whose pixel (x, y) (y from the top) has colour index or
// value pixel(x, y); for 8 bits and fewer, `palette` gives the colours.
Dib MakeDib(int width, int height, int bits, const std::vector<COLORREF>& palette,
            const std::function<std::uint32_t(int, int)>& pixel);

COLORREF Rgb(std::uint32_t pixel);  // 0x00RRGGBB to COLORREF

}  // namespace gdi_test
