// CPicture and faces: which BMP files load, pixel reads at every accepted
// depth, 1:1, stretched, clipped and transparent draws.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoFace.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CPicture.h>
#include <mfc/afxwin.h>

#include <test_support/HostFiles.h>

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, RECT b) { return ::EqualRect(&a, &b) != FALSE; }

using lumo::test::MakeBmp;
using lumo::test::SkinFolder;

COLORREF Pattern(int x, int y) { return RGB(x * 10, y * 20, 100 + x + y); }

using lumo::test::Canvas;

class PictureTest : public ::testing::Test {
protected:
    SkinFolder folder{"picture"};
    CPicture picture;

    bool LoadBytes(const std::string& bytes)
    {
        folder.Put("f.bmp", bytes);
        return picture.Load(folder.Path("f.bmp").c_str());
    }
};

TEST_F(PictureTest, RefusesFilesItCannotAddressSafely)
{
    const std::string good = MakeBmp(4, 3, 24, [](int x, int y) { return Pattern(x, y); });
    auto patched = [&](size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not BM", patched(0, "XM")},
        {"core header of 12 bytes", patched(14, std::string("\x0c\0\0\0", 4))},
        {"108-byte header longer than the file", patched(14, std::string("\x6c\0\0\0", 4))},
        {"negative width", patched(18, std::string("\xfc\xff\xff\xff", 4))},
        {"top-down rows", patched(22, std::string("\xfd\xff\xff\xff", 4))},
        {"compressed", patched(30, std::string("\x01\0\0\0", 4))},
        {"bit fields", patched(30, std::string("\x03\0\0\0", 4))},
        {"16 bits per pixel", patched(28, std::string("\x10\0", 2))},
        {"no planes", patched(26, std::string("\0\0", 2))},
        {"image size beyond the file", patched(34, std::string("\xf0\xff\xff\xff", 4))},
        {"largest sides in a small file", patched(18, std::string("\0\x80\0\0\0\x80\0\0", 8))},
        {"short pixel data", good.substr(0, good.size() - 1)},
        {"short header", good.substr(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadBytes(c.bytes));
        EXPECT_FALSE(picture.IsLoaded());
    }
    EXPECT_FALSE(picture.Load(folder.Path("missing.bmp").c_str()));
    EXPECT_TRUE(LoadBytes(good));
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 3);
}

// What an image converter writes by default: the 124-byte header, for 32
// bits with bit fields of the plain masks. Those are the pixels of the
// 40-byte file they were made from; other masks and compression are refused
// with what the engine reads and how to convert.
TEST_F(PictureTest, ReadsTheLargerHeadersOfImageConverters)
{
    if (lumo::test::RunCommand("command -v convert").exit_code != 0)
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    folder.Put("plain.bmp", MakeBmp(13, 3, 24, [](int x, int y) { return Pattern(x, y); }));
    const auto convert = [&](const std::string& options, const char* name) {
        const std::string line = "convert " + lumo::test::ShellQuote(folder.Host("plain.bmp").string()) + " " +
                                 options + " " + lumo::test::ShellQuote(folder.Host(name).string());
        return lumo::test::RunCommand(line).exit_code == 0;
    };
    ASSERT_TRUE(convert("-type truecolor", "v5.bmp"));
    ASSERT_TRUE(convert("-type truecolor -alpha on", "v5-32.bmp"));
    ASSERT_TRUE(convert("-type palette -compress RLE", "rle.bmp"));
    const std::string v5_32 = lumo::test::ReadAll(folder.Host("v5-32.bmp"));
    ASSERT_EQ(v5_32.substr(14, 4), std::string("\x7c\0\0\0", 4)) << "a 124-byte header";
    ASSERT_EQ(v5_32.substr(30, 4), std::string("\x03\0\0\0", 4)) << "bit fields";
    for (const char* name : {"v5.bmp", "v5-32.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(picture.Load(folder.Path(name).c_str())) << picture.Problem();
        ASSERT_EQ(picture.GetWidth(), 13);
        ASSERT_EQ(picture.GetHeight(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(picture.GetPixelColor(x, y), Pattern(x, y)) << x << "," << y;
    }

    // Red and blue masks exchanged: other pixels than the plain ones.
    std::string swapped = v5_32;
    swapped.replace(54, 12, std::string("\xff\0\0\0\0\xff\0\0\0\0\xff\0", 12));
    std::string header64 = v5_32;
    header64.replace(14, 4, std::string("\x40\0\0\0", 4));
    const std::string how = "; the engine reads uncompressed bitmaps with a 40-, 108- or 124-byte header (convert "
                            "in.png -type truecolor BMP3:face.bmp writes one)";
    const struct {
        const char* what;
        std::string bytes;
        std::string problem;
    } refused[] = {
        {"other bit fields", swapped, "its bit fields are not 8 bits each of red, green and blue in 32-bit pixels" + how},
        {"compressed", lumo::test::ReadAll(folder.Host("rle.bmp")), "it is compressed (compression 1)" + how},
        {"64-byte header", header64, "its header has 64 bytes" + how},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        CPicture other;
        folder.Put("refused.bmp", c.bytes);
        EXPECT_FALSE(other.Load(folder.Path("refused.bmp").c_str()));
        EXPECT_EQ(other.Problem(), c.problem);
    }
}

TEST_F(PictureTest, ReadsPixelsAtEveryDepth)
{
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                           RGB(9, 8, 7)};
    struct Case {
        int bits;
        int colors;
    } cases[] = {{1, 2}, {4, 5}, {8, 5}, {24, 0}, {32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // 13 columns: odd widths and padded rows at every depth.
        auto index = [&](int x, int y) { return static_cast<DWORD>((x + 2 * y) % c.colors); };
        std::vector<COLORREF> used(palette.begin(), palette.begin() + c.colors);
        ASSERT_TRUE(LoadBytes(c.bits <= 8 ? MakeBmp(13, 3, c.bits, index, used)
                                          : MakeBmp(13, 3, c.bits, [](int x, int y) { return Pattern(x, y); })));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(picture.GetPixelColor(x, y), c.bits <= 8 ? palette[index(x, y)] : Pattern(x, y))
                    << x << "," << y;
        // Outside the bitmap there is no color, and nothing is read there.
        EXPECT_EQ(picture.GetPixelColor(13, 0), CLR_INVALID);
        EXPECT_EQ(picture.GetPixelColor(0, -1), CLR_INVALID);
        EXPECT_EQ(picture.GetPixelColor(0, 3), CLR_INVALID);
    }
}

TEST_F(PictureTest, DrawsOneToOneStretchedAndClipped)
{
    ASSERT_TRUE(LoadBytes(MakeBmp(8, 6, 24, [](int x, int y) { return Pattern(x, y); })));
    Canvas canvas(20, 20, RGB(1, 2, 3));
    // 1:1: the 3 x 2 rectangle at (2, 1) lands at (5, 5).
    EXPECT_TRUE(picture.Draw(&canvas.dc, RECT{5, 5, 8, 7}, RECT{2, 1, 5, 3}, POINT{-1, -1}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.At(5 + x, 5 + y), Pattern(2 + x, 1 + y));
    EXPECT_EQ(canvas.At(8, 5), RGB(1, 2, 3));
    // Stretched: one pixel column widened to 6 pixels.
    EXPECT_TRUE(picture.Draw(&canvas.dc, RECT{10, 10, 16, 12}, RECT{4, 0, 5, 2}, POINT{-1, -1}));
    for (int x = 10; x < 16; ++x) {
        EXPECT_EQ(canvas.At(x, 10), Pattern(4, 0));
        EXPECT_EQ(canvas.At(x, 11), Pattern(4, 1));
    }
    // A source hanging over the right edge is cut at the bitmap: only the
    // two pixels that exist are drawn, the rest of the target stays.
    Canvas clipped(10, 10, RGB(1, 2, 3));
    picture.Draw(&clipped.dc, RECT{0, 0, 4, 1}, RECT{6, 0, 10, 1}, POINT{-1, -1});
    EXPECT_EQ(clipped.At(0, 0), Pattern(6, 0));
    EXPECT_EQ(clipped.At(1, 0), Pattern(7, 0));
    EXPECT_EQ(clipped.At(2, 0), RGB(1, 2, 3));
    EXPECT_FALSE(picture.Draw(&clipped.dc, RECT{0, 0, 4, 4}, RECT{20, 20, 24, 24}, POINT{-1, -1}));
}

TEST_F(PictureTest, TransparentDrawShowsTheTargetWhereTheKeyColorIs)
{
    // A 4 x 4 face: white border (the key at 0 0), red 2 x 2 core.
    auto face = [](int x, int y) {
        return (x == 0 || y == 0 || x == 3 || y == 3) ? RGB(255, 255, 255) : RGB(255, 0, 0);
    };
    ASSERT_TRUE(LoadBytes(MakeBmp(4, 4, 24, face)));
    Canvas canvas(12, 12, RGB(0, 0, 200));
    picture.Draw(&canvas.dc, RECT{1, 1, 5, 5}, RECT{0, 0, 4, 4}, POINT{0, 0});
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 200));
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 200));
    // Stretched to 8 x 8, the key is read from the stretched image.
    picture.Draw(&canvas.dc, RECT{4, 4, 12, 12}, RECT{0, 0, 4, 4}, POINT{0, 0});
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 200));
    EXPECT_EQ(canvas.At(7, 7), RGB(255, 0, 0));
    // Without a key the face covers its whole target.
    Canvas opaque(4, 4, RGB(0, 0, 200));
    picture.Draw(&opaque.dc, RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, POINT{-1, -1});
    EXPECT_EQ(opaque.At(0, 0), RGB(255, 255, 255));
    // A key point outside the face gives no key colour: drawn opaque.
    Canvas outside(4, 4, RGB(0, 0, 200));
    picture.Draw(&outside.dc, RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, POINT{9, 9});
    EXPECT_EQ(outside.At(0, 0), RGB(255, 255, 255));
}

TEST_F(PictureTest, ReadsFaceRecords)
{
    folder.Put("t.ini", "[W]\nface01_size=68 30\nface01_pos=53 2\n"
                        "face02_size=4 4\nface02_pos=1 2\nface02_target=5 6\nface02_transparent=0 0\n"
                        "face03_size=4\nface03_pos=1 1\n");
    CLumoIni ini;
    ini.Load(folder.Path("t.ini").c_str());
    const CLumoTemplate w(&ini, "W");
    auto first = ReadFace(w, CLumoWnd::kFaceKeys, 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(Same(first->rcSource, RECT{53, 2, 121, 32}));
    EXPECT_TRUE(Same(first->rcTarget, RECT{0, 0, 68, 30}));
    EXPECT_EQ(first->ptTransparent.x, -1);
    auto second = ReadFace(w, CLumoWnd::kFaceKeys, 2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(Same(second->rcTarget, RECT{5, 6, 9, 10}));
    EXPECT_EQ(second->ptTransparent.x, 0);
    EXPECT_FALSE(ReadFace(w, CLumoWnd::kFaceKeys, 3)); // size with one number
    EXPECT_FALSE(ReadFace(w, CLumoWnd::kFaceKeys, 4));
}

} // namespace
