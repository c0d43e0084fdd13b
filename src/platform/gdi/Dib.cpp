#include "Dib.h"

#include "Complain.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define LUMO_GDI_SSSE3 1
#endif

namespace platform::gdi {
namespace {

#ifdef LUMO_GDI_SSSE3
// 24-bit to 32-bit pixels, 16 at a time with byte shuffles. Returns how many
// pixels it converted; it stops early enough that no 16-byte load passes the
// row's last pixel.
__attribute__((target("ssse3"))) int Convert24Ssse3(const std::uint8_t* p, int n, std::uint32_t* out)
{
    const __m128i shuffle = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int i = 0;
    for (; i + 18 <= n; i += 16, p += 48) {
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12 * k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4 * k), _mm_shuffle_epi8(v, shuffle));
        }
    }
    return i;
}

bool HasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

}  // namespace

bool DibView::Open(const BITMAPINFO* info, const void* bits_ptr, UINT color_use, const char* function)
{
    if (!info || !bits_ptr) {
        Complain(function, "no bitmap header or no pixels");
        return false;
    }
    // Copied out, so that a header at any address can be read.
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    if (h.biSize < sizeof(BITMAPINFOHEADER)) {
        Complain(function, "unsupported bitmap header size", h.biSize);
        return false;
    }
    if (color_use != DIB_RGB_COLORS) {
        Complain(function, "only DIB_RGB_COLORS colour tables are supported", color_use);
        return false;
    }
    if (h.biPlanes != 1 || (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24 &&
                            h.biBitCount != 32)) {
        Complain(function, "unsupported bits per pixel", h.biBitCount);
        return false;
    }
    if (h.biCompression != BI_RGB) {
        Complain(function, "compressed bitmaps are not supported", h.biCompression);
        return false;
    }
    if (h.biWidth <= 0 || h.biHeight == 0) {
        Complain(function, "bitmap without pixels", h.biWidth);
        return false;
    }
    if (h.biHeight == INT32_MIN) {  // a top-down height with no positive value
        Complain(function, "bitmap height out of range", h.biHeight);
        return false;
    }
    width = h.biWidth;
    height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bottom_up = h.biHeight > 0;
    bits = h.biBitCount;
    stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    pixels = static_cast<const std::uint8_t*>(bits_ptr);
    if (bits <= 8) {
        const int max = 1 << bits;
        palette_size = h.biClrUsed == 0 || h.biClrUsed > static_cast<DWORD>(max) ? max : static_cast<int>(h.biClrUsed);
        // The colour table follows the header, whose size the header gives.
        const std::uint8_t* table = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
        for (int i = 0; i < palette_size; ++i)  // blue, green, red, reserved
            palette[i] = (static_cast<std::uint32_t>(table[4 * i + 2]) << 16) |
                         (static_cast<std::uint32_t>(table[4 * i + 1]) << 8) | table[4 * i];
    }
    return true;
}

void DibView::ConvertRow(const std::uint8_t* row, int x0, int n, std::uint32_t* out) const
{
    switch (bits) {
    case 32: {
        const std::uint8_t* p = row + static_cast<size_t>(x0) * 4;
        for (int i = 0; i < n; ++i, p += 4) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            out[i] = v & 0x00FFFFFFu;  // little-endian: B, G, R, X
        }
        break;
    }
    case 24: {
        // Four pixels from three 32-bit loads; the tail byte by byte, so no
        // read passes the end of the row's pixels.
        const std::uint8_t* p = row + static_cast<size_t>(x0) * 3;
        int i = 0;
#ifdef LUMO_GDI_SSSE3
        if (HasSsse3()) {
            i = Convert24Ssse3(p, n, out);
            p += static_cast<size_t>(i) * 3;
        }
#endif
        for (; i + 4 <= n; i += 4, p += 12) {
            std::uint32_t w[3];
            std::memcpy(w, p, 12);
            out[i] = w[0] & 0x00FFFFFFu;
            out[i + 1] = (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
            out[i + 2] = (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
            out[i + 3] = w[2] >> 8;
        }
        for (; i < n; ++i, p += 3)
            out[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                     (static_cast<std::uint32_t>(p[2]) << 16);
        break;
    }
    case 8:
        for (int i = 0; i < n; ++i)
            out[i] = palette[row[x0 + i]];
        break;
    case 4:
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i;
            const int index = (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
            out[i] = palette[index];
        }
        break;
    case 1:
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i;
            out[i] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
        }
        break;
    }
}

}  // namespace platform::gdi
