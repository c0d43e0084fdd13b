/*
 * Copies surfaces, bitmaps and device contexts into plain Image values, and moves those images to
 * and from PNG and BMP files. The functions meet in the Image layout: a width, a height and
 * 0x00RRGGBB pixels row by row, top row first. Failure comes back as false or a default Image.
 * Both readers decode into a local image and move it into the caller's as their last step, so a
 * failed read leaves the caller's image as it was.
 */
#include "DeviceContext.h"

#include <platform/gdi_image.h>
#include <platform/report.h>
#include <win/gdi.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace platform {

using namespace platform::gdi;

Image ImageOfSurface(const Surface& surface)
{
    Image image;
    image.width = surface.Width();
    image.height = surface.Height();
    // Taken as one block of width * height pixels, so the surface's rows must lie end to end
    // without padding.
    image.pixels.assign(surface.Pixels(), surface.Pixels() + static_cast<size_t>(image.width) * image.height);
    return image;
}

Image ImageOfBitmap(HBITMAP bitmap)
{
    auto b = Find<BitmapObject>(bitmap, Kind::Bitmap);
    // A handle that is unknown, or that names another kind of object, gives a default Image.
    return b ? ImageOfSurface(*b->pixels) : Image();
}

// Copies from the DC's origin to the right and bottom edges of its surface, leaving out whatever
// lies above or to the left of that origin.
Image ImageOfDC(HDC hdc)
{
    auto dc = FindDc(hdc);
    if (!dc || !dc->surface)
        return Image();
    const Surface& s = *dc->surface;
    // The clamp keeps the size from going negative: on a surface 100 wide, an origin of -5 gives
    // x0 = 0 and width 100, and one of 130 gives x0 = 100 and width 0.
    const int x0 = std::clamp<int>(dc->origin.x, 0, s.Width()), y0 = std::clamp<int>(dc->origin.y, 0, s.Height());
    Image image;
    image.width = s.Width() - x0;
    image.height = s.Height() - y0;
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int y = y0; y < s.Height(); ++y)
        for (int x = x0; x < s.Width(); ++x)
            image.pixels.push_back(s.Pixel(x, y));
    return image;
}

namespace {

// Closes the file on each way out of the functions below. They create their File before setjmp, so
// this also holds after a jump back from libpng.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports through these: the message names the file, then the read
// or write is abandoned.
void PngError(png_structp png, png_const_charp message)
{
    // The error pointer is the address of the caller's path, handed over when the png struct was
    // created, so the path must outlive the struct.
    const auto* path = static_cast<const std::string*>(png_get_error_ptr(png));
    platform::Report("gdi", "PNG file %s: %s", path->c_str(), message);
    // libpng requires that an error handler does not return. The jump lands in the setjmp branch
    // of WritePng or ReadPng, which frees the structs and returns false.
    png_longjmp(png, 1);
}

// Unlike PngError this returns, so libpng carries on with the picture.
void PngWarning(png_structp png, png_const_charp message)
{
    const auto* path = static_cast<const std::string*>(png_get_error_ptr(png));
    platform::Report("gdi", "PNG file %s: %s", path->c_str(), message);
}

}  // namespace

bool WritePng(const std::string& path, const Image& image)
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file || image.width <= 0 || image.height <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path), PngError,
                                              PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, because info is null whenever png is; the destroy call
    // accepts a null struct.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Allocated before setjmp, so that a jump back does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.At(x, y);
            // Pixel 0x00112233 is written as the bytes 11 22 33, the R, G, B order that PNG uses.
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A buffered write can fail as late as this flush. FileCloser drops the result of fclose, so
    // the error has to be caught here.
    return std::fflush(file.get()) == 0;
}

bool ReadPng(const std::string& path, Image& image)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path), PngError,
                                             PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Everything that owns memory lives from before setjmp: a failed read
    // jumps back past whatever is declared after it, without destroying it.
    std::vector<png_byte> row;
    Image result;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    // Larger pictures are refused before their rows are sized in memory.
    png_set_user_limits(png, 32768, 32768);
    png_read_info(png, info);
    // Whatever the file holds, read it as 8-bit RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    // Alpha is dropped, not blended: a transparent pixel comes out in its stored colour.
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // The conversions must be requested before this call, which recomputes the row layout that
    // png_get_rowbytes reports below.
    png_read_update_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    // After the conversions a row holds 3 bytes a pixel, so a picture 100 wide needs 300 bytes.
    row.resize(png_get_rowbytes(png, info));
    result.width = width;
    result.height = height;
    result.pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < width; ++x)
            result.pixels.push_back((std::uint32_t(row[x * 3]) << 16) | (std::uint32_t(row[x * 3 + 1]) << 8) |
                                    row[x * 3 + 2]);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    image = std::move(result);
    return true;
}

bool WriteBmp(const std::string& path, const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and take 16.
    const size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    // Stored low byte first, this puts the letters BM at the start of the file.
    fh.bfType = 0x4D42;
    // A 24-bit file has no colour table here, so the pixels follow the two headers directly.
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + stride * image.height);
    ih.biSize = sizeof(ih);
    ih.biWidth = image.width;
    // A positive height means the bottom row is stored first, which is why the loop below counts y
    // down.
    ih.biHeight = image.height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(stride * image.height);
    ih.biXPelsPerMeter = ih.biYPelsPerMeter = 3780;  // 96 dpi
    bool ok = std::fwrite(&fh, sizeof(fh), 1, file.get()) == 1 && std::fwrite(&ih, sizeof(ih), 1, file.get()) == 1;
    // The loop never writes the padding bytes at the end, so they keep this zero in each row.
    std::vector<std::uint8_t> row(stride, 0);
    for (int y = image.height - 1; ok && y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.At(x, y);
            row[x * 3] = static_cast<std::uint8_t>(p);
            row[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
            row[x * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
        }
        ok = std::fwrite(row.data(), 1, stride, file.get()) == stride;
    }
    return ok && std::fflush(file.get()) == 0;
}

// Accepts uncompressed files in either row order. The whole file is loaded first, so its sizes can
// be checked against the real length before pixels are decoded.
bool ReadBmp(const std::string& path, Image& image)
{
    constexpr LONG kMaxSide = 32768;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    if (file.size() < sizeof fh + sizeof ih)
        return false;
    // Copied out instead of cast in place, as the buffer need not be aligned for the header types.
    std::memcpy(&fh, file.data(), sizeof fh);
    std::memcpy(&ih, file.data() + sizeof fh, sizeof ih);
    const WORD type = fh.bfType;
    const WORD bits = ih.biBitCount;
    if (type != 0x4D42 || ih.biSize < sizeof ih || ih.biCompression != BI_RGB || ih.biWidth <= 0 ||
        ih.biHeight == 0 || ih.biWidth > kMaxSide || ih.biHeight > kMaxSide || ih.biHeight < -kMaxSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    const int width = ih.biWidth;
    // The negation cannot overflow, because heights below -kMaxSide were refused above.
    const int height = ih.biHeight < 0 ? -ih.biHeight : ih.biHeight;
    // Rows are rounded up to 32 bits: 10 pixels at 1 bit give (10 + 31) / 32 * 4 = 4 bytes, and 5
    // pixels at 24 bits give (120 + 31) / 32 * 4 = 16.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // The info header states its own size, so the table is also found behind a longer header.
    const size_t table_at = sizeof fh + ih.biSize;
    // A biClrUsed of 0 means a full table, 16 entries at 4 bits. Larger counts are cut to 256, the
    // most an 8-bit index can reach.
    const size_t entries = bits <= 8 ? (ih.biClrUsed ? std::min<size_t>(ih.biClrUsed, 256) : size_t{1} << bits) : 0;
    const size_t pixels_at = fh.bfOffBits;
    // The order matters: pixels_at is known to be within the file before it is subtracted, so the
    // unsigned difference cannot wrap.
    if (table_at + entries * 4 > file.size() || pixels_at > file.size() ||
        stride * static_cast<size_t>(height) > file.size() - pixels_at)
        return false;
    // An index past the table gives black instead of reading beyond it. Entries are 4 bytes, B, G,
    // R and one that is ignored.
    auto colour = [&](size_t index) -> std::uint32_t {
        if (index >= entries)
            return 0;
        const auto* q = reinterpret_cast<const std::uint8_t*>(file.data() + table_at + index * 4);
        return std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
    };
    Image result;
    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file of height 10, the top row y = 0 comes from stored row 9; a negative
        // height marks a top-down file.
        const int row = ih.biHeight < 0 ? y : height - 1 - y;
        const auto* p = reinterpret_cast<const std::uint8_t*>(file.data() + pixels_at + stride * row);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c;
            switch (bits) {
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            case 1: c = colour((p[x / 8] >> (7 - x % 8)) & 1); break;
            // The left pixel of a pair is the high half: byte 0x2F gives index 2, then 15.
            case 4: c = colour(x % 2 ? p[x / 2] & 0xF : p[x / 2] >> 4); break;
            case 8: c = colour(p[x]); break;
            // Here bits is 24 or 32, a step of 3 or 4 bytes; the fourth byte is ignored, so the
            // top byte of the pixel stays 0.
            default: {
                const std::uint8_t* q = p + static_cast<size_t>(x) * (bits / 8);
                c = std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
                break;
            }
            }
            result.pixels[static_cast<size_t>(y) * width + x] = c;
        }
    }
    image = std::move(result);
    return true;
}

}  // namespace platform
