/*
 * Builds the canvases and in-memory pictures that the drawing tests work on. A Canvas keeps one
 * 32-bit bitmap selected in its own memory DC for its whole life, so whatever is drawn through the
 * DC can be read back from the bitmap. MakeDib packs header, colour table and rows into a single
 * byte block, and Dib::bits finds the rows again from the header alone, so both have to agree on
 * the size of the colour table.
 */
#include "GdiTestSupport.h"

#include <test_support/ReferenceImages.h>

namespace gdi_test {

Canvas::Canvas(int width, int height, COLORREF fill)
{
    dc_ = CreateCompatibleDC(nullptr);
    // A memory DC starts with a monochrome bitmap; a DC over a 32-bit
    // bitmap gives 32-bit compatible bitmaps.
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas()
{
    // The bitmap must leave the DC first, because DeleteObject refuses a bitmap that is still
    // selected.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF Rgb(std::uint32_t pixel)
{
    // COLORREF holds red in its low byte, so red and blue change places: 0x00112233 becomes
    // 0x00332211.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

::testing::AssertionResult MatchesReference(const std::string& name, const platform::Image& actual)
{
    // Built on the first call and shared by the later ones.
    static const lumo::test::ReferenceImages references(LUMO_GDI_REFERENCE_DIR, LUMO_GDI_FAILURE_DIR);
    return references.Matches(name, actual);
}

const void* Dib::bits() const
{
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
    // A biClrUsed of zero stands for a full table, 256 entries at 8 bits; above 8 bits no table is
    // counted.
    const int colors = h->biBitCount <= 8 ? (h->biClrUsed ? static_cast<int>(h->biClrUsed) : 1 << h->biBitCount) : 0;
    return bytes.data() + sizeof(BITMAPINFOHEADER) + 4 * colors;
}

Dib MakeDib(int width, int height, int bits, const std::vector<COLORREF>& palette,
            const std::function<std::uint32_t(int, int)>& pixel)
{
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words or 16 bytes.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    const int colors = bits <= 8 ? static_cast<int>(palette.size()) : 0;
    Dib dib;
    // The zero fill matters below, where 1-bit and 4-bit pixels are ORed into bytes they share.
    dib.bytes.assign(sizeof(BITMAPINFOHEADER) + 4 * colors + stride * height, 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.bytes.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(bits);
    h->biCompression = BI_RGB;
    h->biClrUsed = static_cast<DWORD>(colors);
    auto* table = reinterpret_cast<RGBQUAD*>(dib.bytes.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < colors; ++i)
        table[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
    std::uint8_t* rows = dib.bytes.data() + sizeof(BITMAPINFOHEADER) + 4 * colors;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rows + (height - 1 - y) * stride;  // bottom-up
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixel(x, y);
            switch (bits) {
            // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, bit 6.
            case 1: row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
            // Even columns take the high half of the byte, odd ones the low half.
            case 4: row[x / 2] |= static_cast<std::uint8_t>((v & 15) << ((x & 1) ? 0 : 4)); break;
            case 8: row[x] = static_cast<std::uint8_t>(v); break;
            case 24:
                row[x * 3] = static_cast<std::uint8_t>(v);
                row[x * 3 + 1] = static_cast<std::uint8_t>(v >> 8);
                row[x * 3 + 2] = static_cast<std::uint8_t>(v >> 16);
                break;
            case 32:
                row[x * 4] = static_cast<std::uint8_t>(v);
                row[x * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
                row[x * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
                row[x * 4 + 3] = 0xAB;  // the fourth byte is ignored
                break;
            }
        }
    }
    return dib;
}

}  // namespace gdi_test
