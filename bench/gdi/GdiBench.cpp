// Drawing throughput against the bandwidth limit of the same run: a 24-bit
// face bitmap stretched and copied 1:1, a screen-sized memory bitmap blitted
// to the window surface (double-buffered painting), solid fills of a
// screen-sized surface, each compared with memcpy or memset of the same
// bytes; and many short strings drawn with ExtTextOut. Prints the ratios
// (targets: blits and fills within 3 x the bandwidth limit).
#include <platform/gdi_surface.h>
#include <win/gdi.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Returns the mean time of one call over repeat timed calls, after one call that is not counted.
// repeat is the divisor, so it must be at least 1.
double Seconds(int repeat, const std::function<void()>& work)
{
    work();  // warm up caches and lazy set-up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeat;
}

// Volatile, so the compiler has to keep each store into it and the buffer read that feeds it;
// otherwise it could drop a memcpy or memset whose result is not used.
volatile std::uint32_t g_sink;

}  // namespace

int main()
{
    const int fw = 512, fh = 128;
    // DIB rows are padded to whole 32-bit words. Here 512 * 24 = 12288 bits, (12288 + 31) / 32 =
    // 384 words, so 1536 bytes a row with no padding.
    const size_t stride = ((fw * 24 + 31) / 32) * 4;
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + stride * fh);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    *h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), fw, fh, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Varied pixel bytes, starting right behind the 40-byte header: the first is 40 * 31 = 1240,
    // cut to 216.
    for (size_t i = sizeof(BITMAPINFOHEADER); i < dib.size(); ++i)
        dib[i] = static_cast<std::uint8_t>(i * 31);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    // A 24-bit DIB with no colours declared has no colour table, so the pixels follow the header
    // directly.
    const void* bits = dib.data() + sizeof(BITMAPINFOHEADER);

    auto surface = std::make_shared<platform::Surface>(1024, 768);
    surface->SetTracksDirty(false);
    HDC dc = platform::CreateSurfaceDC(surface, POINT{0, 0}, platform::Region(RECT{0, 0, 1024, 768}));
    SetStretchBltMode(dc, COLORONCOLOR);

    std::vector<std::uint32_t> from(1024 * 768), to(1024 * 768);
    // bytes may not exceed the 3145728 bytes of each buffer. The element read back, bytes / 8,
    // lies in the middle of the copied range, as elements are 4 bytes wide.
    auto copy_bytes = [&](size_t bytes) {
        return Seconds(50, [&] {
            std::memcpy(to.data(), from.data(), bytes);
            g_sink = to[bytes / 8];
        });
    };

    const double stretch = Seconds(50, [&] {
        StretchDIBits(dc, 0, 0, 1024, 512, 0, 0, fw, fh, bits, info, DIB_RGB_COLORS, SRCCOPY);
    });
    // The limit counts the bytes of the destination at 4 a pixel, 2 MiB here, not the smaller
    // 24-bit source.
    const double stretch_limit = copy_bytes(1024 * 512 * 4);
    const double copy = Seconds(200, [&] {
        SetDIBitsToDevice(dc, 0, 0, fw, fh, 0, 0, 0, fh, bits, info, DIB_RGB_COLORS);
    });
    const double copy_limit = copy_bytes(static_cast<size_t>(fw) * fh * 4);

    HDC memory = CreateCompatibleDC(dc);
    HBITMAP back = CreateCompatibleBitmap(dc, 1024, 768);
    // The previous bitmap is kept because GDI does not delete a bitmap that is still selected into
    // a DC; it goes back in before DeleteObject.
    HGDIOBJ old_bitmap = SelectObject(memory, back);
    const double blit = Seconds(100, [&] { BitBlt(dc, 0, 0, 1024, 768, memory, 0, 0, SRCCOPY); });
    const double blit_limit = copy_bytes(1024 * 768 * 4);
    SelectObject(memory, old_bitmap);
    DeleteObject(back);
    DeleteDC(memory);

    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    const RECT all{0, 0, 1024, 768};
    const double fill = Seconds(100, [&] { FillRect(dc, &all, brush); });
    // Covers the same 1024 * 768 * 4 bytes as the FillRect above.
    const double fill_limit = Seconds(100, [&] {
        std::memset(to.data(), 0x5A, to.size() * 4);
        g_sink = to[1000];
    });
    DeleteObject(brush);

    // Text: 10,000 short strings in a registered DejaVu Sans.
    AddFontResource("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS,
                            "DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // One timed pass is enough, as it draws 10,000 strings itself; the warm-up pass draws them all
    // once before.
    const double text = Seconds(1, [&] {
        for (int i = 0; i < 10000; ++i) {
            // The remainders keep each box on the surface: right is at most 899 + 120 = 1019 and
            // bottom 739 + 16 = 755. For i = 100 the box is 100, 560, 220, 576.
            const RECT box{(i * 37) % 900, (i * 13) % 740, (i * 37) % 900 + 120, (i * 13) % 740 + 16};
            ExtTextOut(dc, box.left, box.top, ETO_CLIPPED, &box, "Install now", 11, nullptr);
        }
    });
    // The font must leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);

    std::printf("stretch 512x128x24 -> 1024x512: %8.3f ms, memcpy of the result %8.3f ms, ratio %.2f (target <= 3)\n",
                stretch * 1e3, stretch_limit * 1e3, stretch / stretch_limit);
    std::printf("copy 512x128x24 1:1:           %8.3f ms, memcpy of the result %8.3f ms, ratio %.2f (target <= 3)\n",
                copy * 1e3, copy_limit * 1e3, copy / copy_limit);
    std::printf("BitBlt 1024x768 memory -> surface: %5.3f ms, memcpy            %8.3f ms, ratio %.2f (target <= 3)\n",
                blit * 1e3, blit_limit * 1e3, blit / blit_limit);
    std::printf("fill 1024x768:                  %8.3f ms, memset               %8.3f ms, ratio %.2f (target <= 3)\n",
                fill * 1e3, fill_limit * 1e3, fill / fill_limit);
    std::printf("ExtTextOut, 10000 strings:      %8.3f ms (%.2f us a string)\n", text * 1e3, text * 1e6 / 10000);
    return 0;
}
