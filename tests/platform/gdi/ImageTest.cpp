#include "GdiTestSupport.h"

#include <platform/gdi_image.h>
#include <test_support/TestRoot.h>
#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

platform::Image Pattern(int w, int h)
{
    platform::Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels.push_back(static_cast<std::uint32_t>(((x * 50) & 0xFF) << 16 | ((y * 40) & 0xFF) << 8 | ((x + y) * 9)));
    return image;
}

TEST(Images, BmpIsReadBackAsTheSkinReadsIt)
{
    // 5 pixels wide: 15 bytes a row, padded to 16.
    const platform::Image image = Pattern(5, 3);
    const std::string path = (lumo::test::MakeScratchFolder("bmp") / "face.bmp").string();
    ASSERT_TRUE(platform::WriteBmp(path, image));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(14u + 40u + 16u * 3u, file.size());
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, file.data(), sizeof fh);
    const WORD type = fh.bfType;  // packed fields: copied before comparing
    const DWORD size = fh.bfSize, offset = fh.bfOffBits;
    EXPECT_EQ(0x4D42, type);
    EXPECT_EQ(file.size(), size);
    EXPECT_EQ(54u, offset);
    // As the skin engine holds it: one block of header, colour table (none
    // here) and bottom-up rows, read from byte 14 of the file.
    std::vector<std::uint32_t> block((file.size() - 14 + 3) / 4);
    std::memcpy(block.data(), file.data() + 14, file.size() - 14);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(block.data());
    EXPECT_EQ(24, info->bmiHeader.biBitCount);
    EXPECT_EQ(3, info->bmiHeader.biHeight);
    gdi_test::Canvas c(5, 3);
    SetDIBitsToDevice(c.dc(), 0, 0, 5, 3, 0, 0, 0, 3, reinterpret_cast<const char*>(block.data()) + 40, info, DIB_RGB_COLORS);
    EXPECT_TRUE(c.image() == image);
}

TEST(Images, PngRoundTripAndFailures)
{
    const platform::Image image = Pattern(7, 4);
    const std::string path = (lumo::test::MakeScratchFolder("png") / "shot.png").string();
    ASSERT_TRUE(platform::WritePng(path, image));
    platform::Image back;
    ASSERT_TRUE(platform::ReadPng(path, back));
    EXPECT_TRUE(back == image);
    EXPECT_FALSE(platform::ReadPng(path + ".missing", back));
    EXPECT_FALSE(platform::WritePng("/nonexistent-folder/x.png", image));
    std::ofstream(path + ".bad") << "not a png";
    EXPECT_FALSE(platform::ReadPng(path + ".bad", back));
    EXPECT_TRUE(back == image);  // unchanged after a failed read
    // A file cut off inside its pixel rows fails part-way through reading
    // them; what was read so far is dropped (the sanitizer build sees a
    // leak otherwise).
    const platform::Image tall = Pattern(64, 64);
    ASSERT_TRUE(platform::WritePng(path, tall));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path + ".cut", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(platform::ReadPng(path + ".cut", back));
    EXPECT_TRUE(back == image);
    // A side over 32768 pixels is refused before anything is sized by it.
    ASSERT_TRUE(platform::WritePng(path + ".wide", Pattern(40000, 1)));
    EXPECT_FALSE(platform::ReadPng(path + ".wide", back));
    EXPECT_TRUE(back == image);
}

// BMP files come back as they were written, in both row orders and with a
// colour table; files that are cut, compressed or of another kind are
// refused and leave the image as it was.
TEST(Images, BmpIsReadBack)
{
    const std::filesystem::path folder = lumo::test::MakeScratchFolder("readbmp");
    const platform::Image image = Pattern(5, 3);
    const std::string path = (folder / "pattern.bmp").string();
    ASSERT_TRUE(platform::WriteBmp(path, image));
    platform::Image back;
    ASSERT_TRUE(platform::ReadBmp(path, back));
    EXPECT_TRUE(back == image);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const char* name, std::string content) {
        std::ofstream(folder / name, std::ios::binary) << content;
        return (folder / name).string();
    };
    // Top-down: the height negated, the rows in the other order.
    std::string top_down = bytes.substr(0, 54);
    const int32_t negative = -3;
    std::memcpy(&top_down[22], &negative, 4);
    for (int row = 2; row >= 0; --row)
        top_down += bytes.substr(54 + 16 * row, 16);
    ASSERT_TRUE(platform::ReadBmp(write("top-down.bmp", top_down), back));
    EXPECT_TRUE(back == image);
    // 8 bits with two palette entries: a red pixel and a blue one, bottom-up.
    std::string paletted = bytes.substr(0, 54);
    const uint16_t eight = 8;
    const uint32_t one = 1, two = 2, offset = 54 + 8;
    std::memcpy(&paletted[10], &offset, 4);
    std::memcpy(&paletted[18], &two, 4);
    std::memcpy(&paletted[22], &one, 4);
    std::memcpy(&paletted[28], &eight, 2);
    std::memcpy(&paletted[46], &two, 4);
    paletted += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8) + std::string("\x00\x01\x00\x00", 4);
    ASSERT_TRUE(platform::ReadBmp(write("paletted.bmp", paletted), back));
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.At(0, 0), 0xFF0000u);
    EXPECT_EQ(back.At(1, 0), 0x0000FFu);

    back = image;
    std::string compressed = bytes;
    compressed[30] = 1; // BI_RLE8
    for (const std::string& bad : {write("cut.bmp", bytes.substr(0, bytes.size() - 1)), write("rle.bmp", compressed),
                                   write("text.bmp", "BM not a bitmap at all, only text"), path + ".missing"})
        EXPECT_FALSE(platform::ReadBmp(bad, back)) << bad;
    EXPECT_TRUE(back == image);
}

} // namespace
