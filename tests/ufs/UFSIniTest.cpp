/*
 * Checks how UFSIni reads, writes and reports errors, using files that an IniFolder supplies. The
 * fixture opens the same small file of awkward values for each of its tests, so a test may change
 * the store's group without disturbing the next. Calls that name no group use the one left by an
 * earlier call, so the order of statements inside a test matters. The last test works with its own
 * folder and stores, and compares the bytes of the file as well as the values read back.
 */
#include <ufs/UFSIni.h>

#include "IniTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using lumo::test::IniFolder;
using lumo::test::ReportsOfThrow;
using Reports = std::vector<std::string>;
using Pieces = std::vector<std::string>;

namespace {

// The doubled backslash puts a backslash and the letter t into the file, not a tab byte, so the
// "quoted" line also exercises the reader's own escape handling.
const char kSkin[] =
    "[W]\n"
    "wnd_title=\"Welcome\" \"Install\"\n"
    "listbox_data_source=\"\"\n"
    "face01_pos=50 0\n"
    "commas=1, ,2,\n"
    "quoted=\"\\tA\" \"  \" \"B\"\n"
    "font01_charset=0 \n"
    "wnd_bottom=-14\n"
    "size=2MB\n"
    "empty=\n";

class UFSIniTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before Open is called on it.
        folder.Put("skin.ini", kSkin);
        ini.Open(folder.Path("skin.ini").c_str());
    }

    // Declared before ini, so it is destroyed after it and the folder outlives the open store.
    IniFolder folder;
    UFSIni ini;
};

TEST_F(UFSIniTest, ValueListsSplitAtQuotesCommasOrBlanks)
{
    struct Case {
        const char* key;
        Pieces pieces;
    };
    const Case cases[] = {
        {"wnd_title", {"Welcome", "Install"}},
        {"face01_pos", {"50", "0"}},
        {"commas", {"1", "2"}},
        {"quoted", {"A", "B"}},
        {"font01_charset", {"0"}},
    };
    for (const Case& c : cases) {
        // Starting with one element shows that ReadStrings appends to the list instead of
        // replacing it: "50 0" must give kept, 50, 0.
        Pieces list = {"kept"};
        EXPECT_TRUE(ini.ReadStrings("W", c.key, list, true)) << c.key;
        Pieces expected = c.pieces;
        expected.insert(expected.begin(), "kept");
        EXPECT_EQ(expected, list) << c.key;
    }

    // A value without pieces is false and does not throw, even when asked to.
    Pieces list;
    EXPECT_FALSE(ini.ReadStrings("W", "listbox_data_source", list, true));
    // Without a group argument this looks in W, the group selected by the call above.
    EXPECT_FALSE(ini.ReadStrings("empty", list, true));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(ini.ReadStrings("missing", list, false));
}

TEST_F(UFSIniTest, IntegersReadLikeAtoi)
{
    struct Case {
        const char* key;
        int number;
    };
    // Reading stops at the first character that is not part of a number, so "2MB" gives 2, while
    // an empty value and one starting with a quote give 0. All of them still return true, because
    // the key exists.
    const Case cases[] = {{"font01_charset", 0}, {"wnd_bottom", -14}, {"size", 2}, {"empty", 0}, {"wnd_title", 0}};
    for (const Case& c : cases) {
        int number = 99;
        EXPECT_TRUE(ini.ReadInt("W", c.key, number, true)) << c.key;
        EXPECT_EQ(c.number, number) << c.key;
    }
    int number = 99;
    // Only a missing key returns false, and it leaves the caller's 99 as it was, so a default can
    // be set beforehand.
    EXPECT_FALSE(ini.ReadInt("W", "missing", number, false));
    EXPECT_EQ(99, number);
}

TEST_F(UFSIniTest, GroupReadsLeaveTheStoreInTheirGroup)
{
    std::string title;
    EXPECT_TRUE(ini.ReadString("W", "face01_pos", title, false));
    EXPECT_EQ("50 0", title);
    int bottom = 0;
    EXPECT_TRUE(ini.ReadInt("wnd_bottom", bottom, true));
    EXPECT_EQ(-14, bottom);
    std::string untouched = "default";
    // The read fails, yet it still moves the store to group X. The last check relies on this:
    // wnd_bottom was readable without a group a moment ago and is now not found.
    EXPECT_FALSE(ini.ReadString("X", "wnd_bottom", untouched, false));
    EXPECT_EQ("default", untouched);
    EXPECT_FALSE(ini.ReadInt("wnd_bottom", bottom, false));  // now in group X
}

TEST_F(UFSIniTest, FailuresThrowWithTheirChainOfReports)
{
    std::string value;
    Pieces list;
    int number = 0;
    // Reports run from the innermost failure outwards. The form with a group adds its own report,
    // naming group and key, after that of the form with the key alone.
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::ReadString [ Originator ] failed",
                       "<EXTERNAL> UFSIni::ReadString [ PROGRAM / Originator ] failed"}),
              ReportsOfThrow([&] { ini.ReadString("PROGRAM", "Originator", value, true); }));
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::ReadStrings [ nope ] failed"}),
              ReportsOfThrow([&] { ini.ReadStrings("nope", list, true); }));
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::ReadStrings [ nope ] failed",
                       "<EXTERNAL> UFSIni::ReadStrings [ W / nope ] failed"}),
              ReportsOfThrow([&] { ini.ReadStrings("W", "nope", list, true); }));
    // The integer transfer is expected to fail with a ReadString report, not one of its own.
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::ReadString [ Count ] failed"}),
              ReportsOfThrow([&] { ini.TransferInt("Count", number); }));
    // The report names W because the earlier ReadStrings call left the store there, although
    // WriteString was given only a key.
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::WriteString [ W / !x ] failed"}),
              ReportsOfThrow([&] { ini.WriteString("!x", "1", true); }));
    EXPECT_FALSE(ini.WriteString("!x", "1", false));

    UFSIni other;
    std::string missing = folder.Path("missing.ini");
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::Open failed",
                       "<EXTERNAL> UFSIni::Load [" + missing + "] failed"}),
              ReportsOfThrow([&] { other.Load(missing.c_str()); }));
    // The file layer's own reports come first.
    Reports created = ReportsOfThrow([&] { other.Create(folder.Path("no\\such\\folder.ini").c_str()); });
    // Guards the end() - 2 below, which would point before the beginning of a shorter list.
    ASSERT_GE(created.size(), 2u);
    EXPECT_EQ((Reports{"<INTERNAL> not provided", "<EXTERNAL> UFSIni::Create failed"}),
              Reports(created.end() - 2, created.end()));
}

TEST(UFSIniVariant, CodedFileIsWrittenAndWrittenBackInItsVariant)
{
    IniFolder folder;
    const std::string path = folder.Path("setup.ini");
    {
        UFSIni ini;
        // Makes the Transfer calls write the variables out. The second store below leaves this
        // out, and there the same calls fill the variables.
        ini.SetStoreMode(true);
        ini.SetFileVariant(2);
        ASSERT_TRUE(ini.Create(path.c_str()));
        ini.SetPath("/PROGRAM");
        std::string brand = "abc";
        int size = 2;
        ini.TransferString("Brand", brand);
        ini.TransferInt("Size", size);
    }
    // Builds the expected file: a plain header line, then each byte with its two halves exchanged,
    // so 'a' (0x61) becomes 0x16. Looping over unsigned char keeps the right shift from bringing
    // in sign bits.
    auto swapped = [](const std::string& text) {
        std::string coded = "UFS B2\r\n";
        for (unsigned char c : text)
            coded += static_cast<char>(((c & 0x0F) << 4) | (c >> 4));
        return coded;
    };
    EXPECT_EQ(swapped("[PROGRAM]\r\nBrand=abc\r\nSize=2\r\n"), folder.Get("setup.ini"));

    {
        UFSIni ini;
        ASSERT_TRUE(ini.Open(path.c_str()));
        // The variant comes from the file itself, as this store was never told it.
        EXPECT_EQ(2u, ini.GetFileVariant());
        ini.SetPath("/PROGRAM");
        std::string brand;
        int size = 0;
        ini.TransferString("Brand", brand);
        ini.TransferInt("Size", size);
        EXPECT_EQ("abc", brand);
        EXPECT_EQ(2, size);
        EXPECT_TRUE(ini.WriteString("Brand", "xyz", true));
    }
    EXPECT_EQ(swapped("[PROGRAM]\r\nBrand=xyz\r\nSize=2\r\n"), folder.Get("setup.ini"));
    // Nothing but the ini file may remain in the folder after writing and rewriting.
    EXPECT_EQ("setup.ini\n", folder.Listing());
}

} // namespace
