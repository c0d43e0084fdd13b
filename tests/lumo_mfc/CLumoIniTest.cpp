#include <lumo_mfc/CLumoIni.h>

#include "IniTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using lumo::test::IniFolder;
using lumo::test::ReportsOfThrow;
using Reports = std::vector<std::string>;

namespace {

// wnd_region_rects holds 28 numbers, seven rectangles of four; its double blanks and the blank at
// the end must not count as pieces. The short keys below it each have a piece count or a separator
// that one of the tests needs.
const char kTemplate[] =
    "[FRAME_WND]\n"
    "wnd_title=\"Welcome\" \"Install\"\n"
    "wnd_region_rects=4 0 -5 1  2 1  -3 2  1 2 -2 4 0 4 -1 -5 1 -5 -2 -3 2 -3 -3 -2 4 -2 -5 -1 \n"
    "six=1 2 3 4 5 6\n"
    "rect=1,2,-3,-4\n"
    "three=1 2 3\n"
    "word=7 px\n"
    "comma=8,9\n"
    "blank_piece=8, ,9\n"
    "listbox_data_source=\"\"\n";

class CLumoIniTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.Put("face.ini", kTemplate);
        ini.Load(folder.Path("face.ini").c_str());
    }

    // Declared before ini, so it is destroyed after it.
    IniFolder folder;
    CLumoIni ini;
};

TEST_F(CLumoIniTest, StringsAndLists)
{
    CString title = "default";
    EXPECT_TRUE(ini.ReadString("FRAME_WND", "WND_TITLE", title, TRUE));
    // Only the outermost quotes are removed. The inner ones stay in the single string, while
    // ReadStrings below splits at them into two pieces.
    EXPECT_STREQ("Welcome\" \"Install", title);

    CStringArray titles;
    // ReadStrings appends: the old element stays at index 0 and the two new ones follow.
    titles.Add("kept");
    EXPECT_TRUE(ini.ReadStrings("FRAME_WND", "wnd_title", titles, TRUE));
    ASSERT_EQ(3, titles.GetSize());
    EXPECT_STREQ("Welcome", titles[1]);
    EXPECT_STREQ("Install", titles[2]);

    CUIntArray numbers;
    EXPECT_TRUE(ini.ReadInts("FRAME_WND", "wnd_region_rects", numbers, TRUE));
    EXPECT_EQ(28, numbers.GetSize());
    // The array holds unsigned numbers, so a negative value has to be cast back to compare as -5.
    EXPECT_EQ(-5, static_cast<int>(numbers[2]));
    EXPECT_EQ(-1, static_cast<int>(numbers[27]));
    // An empty value counts as a failure and adds nothing to the 28 numbers from before.
    EXPECT_FALSE(ini.ReadInts("FRAME_WND", "listbox_data_source", numbers, FALSE));
    EXPECT_EQ(28, numbers.GetSize());
}

// "8, ,9" passes because the blank piece is not counted, and "7 px" because it has two pieces, of
// which "px" reads as 0. Three pieces or none fail.
TEST_F(CLumoIniTest, PointsNeedExactlyTwoPieces)
{
    struct Case {
        const char* key;
        BOOL ok;
        POINT point;
    };
    const Case cases[] = {
        {"comma", TRUE, {8, 9}},
        {"blank_piece", TRUE, {8, 9}},
        {"word", TRUE, {7, 0}},
        {"three", FALSE, {-1, -1}},
        {"listbox_data_source", FALSE, {-1, -1}},
        {"missing", FALSE, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a failed read leaves the point untouched.
        POINT point = {-1, -1};
        EXPECT_EQ(c.ok, ini.ReadPoint("FRAME_WND", c.key, point, FALSE)) << c.key;
        EXPECT_EQ(c.point.x, point.x) << c.key;
        EXPECT_EQ(c.point.y, point.y) << c.key;
    }
    SIZE size = {0, 0};
    EXPECT_TRUE(ini.ReadSize("FRAME_WND", "comma", size, TRUE));
    EXPECT_EQ(8, size.cx);
    EXPECT_EQ(9, size.cy);
}

TEST_F(CLumoIniTest, RectanglesComeInFours)
{
    RECT rect = {};
    EXPECT_TRUE(ini.ReadRect("FRAME_WND", "rect", rect, TRUE));
    EXPECT_EQ(1, rect.left);
    EXPECT_EQ(2, rect.top);
    EXPECT_EQ(-3, rect.right);
    EXPECT_EQ(-4, rect.bottom);
    EXPECT_FALSE(ini.ReadRect("FRAME_WND", "six", rect, FALSE));
    EXPECT_EQ(1, rect.left);

    std::vector<RECT> rects;
    EXPECT_TRUE(ini.ReadRects("FRAME_WND", "wnd_region_rects", rects, TRUE));
    ASSERT_EQ(7u, rects.size());
    EXPECT_EQ(4, rects[0].left);
    EXPECT_EQ(-5, rects[0].right);
    EXPECT_EQ(-5, rects[6].right);
    EXPECT_EQ(-1, rects[6].bottom);

    std::vector<RECT> none;
    EXPECT_FALSE(ini.ReadRects("FRAME_WND", "six", none, FALSE));
    EXPECT_TRUE(none.empty());
}

TEST_F(CLumoIniTest, FailuresThrowWithTheirChainOfReports)
{
    POINT point;
    SIZE size;
    RECT rect;
    std::vector<RECT> rects;
    CUIntArray numbers;
    const Reports missingKey = {"<INTERNAL> not provided", "<EXTERNAL> UFSIni::ReadStrings [ nope ] failed",
                                "<EXTERNAL> UFSIni::ReadStrings [ FRAME_WND / nope ] failed"};
    Reports expected = missingKey;
    expected.push_back("<EXTERNAL> CLumoIni::ReadPoint failed");
    EXPECT_EQ(expected, ReportsOfThrow([&] { ini.ReadPoint("FRAME_WND", "nope", point, TRUE); }));
    EXPECT_EQ(expected, ReportsOfThrow([&] { ini.ReadInts("FRAME_WND", "nope", numbers, TRUE); }));
    expected.push_back("<EXTERNAL> CLumoIni::ReadSize failed");
    EXPECT_EQ(expected, ReportsOfThrow([&] { ini.ReadSize("FRAME_WND", "nope", size, TRUE); }));

    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> CLumoIni::ReadPoint failed"}),
              ReportsOfThrow([&] { ini.ReadPoint("FRAME_WND", "three", point, TRUE); }));
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> CLumoIni::ReadRect failed"}),
              ReportsOfThrow([&] { ini.ReadRect("FRAME_WND", "six", rect, TRUE); }));
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> CLumoIni::ReadPoint failed",
                       "<EXTERNAL> CLumoIni::ReadRects failed"}),
              ReportsOfThrow([&] { ini.ReadRects("FRAME_WND", "listbox_data_source", rects, TRUE); }));
    EXPECT_TRUE(rects.empty());
}

} // namespace
