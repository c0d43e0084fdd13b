// Reading device-independent bitmaps as callers hand them over: a
// BITMAPINFO (header and colour table) and the pixel rows, padded to 32 bits.
#pragma once

#include <win/gdi_defs.h>

#include <cstdint>

namespace platform::gdi {

struct DibView {
    int width = 0;
    int height = 0;  // absolute value
    bool bottom_up = true;
    int bits = 0;
    size_t stride = 0;
    const std::uint8_t* pixels = nullptr;
    std::uint32_t palette[256] = {};  // 0x00RRGGBB
    int palette_size = 0;
    // The first image row (memory order) that `pixels` holds: a band of the
    // image may be passed, as SetDIBitsToDevice's scan lines are.
    int first_row = 0;

    // Parses the header; false (with a diagnostic naming `function`) for
    // layouts this platform does not read.
    bool Open(const BITMAPINFO* info, const void* bits_ptr, UINT color_use, const char* function);
    // The row `row_from_bottom` counted from the bottom of the image.
    const std::uint8_t* Row(int row_from_bottom) const
    {
        const int memory_row = bottom_up ? row_from_bottom : height - 1 - row_from_bottom;
        return pixels + static_cast<size_t>(memory_row - first_row) * stride;
    }
    // Converts pixels [x0, x0 + n) of a row to 32-bit pixels.
    void ConvertRow(const std::uint8_t* row, int x0, int n, std::uint32_t* out) const;
};

}  // namespace platform::gdi
