// The list data sources: how a text and a file are split into rows, and a
// file with a NUL byte, bytes that are not UTF-8 and a very long line.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoListDataFile.h>
#include <lumo_mfc/CLumoListDataString.h>
#include <base/LogTestSupport.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Rows(CLumoListData& data)
{
    std::vector<std::string> rows;
    for (int i = 0; i < data.GetRowCount(); ++i) {
        const CLumoListRow& row = data.GetRow(i);
        EXPECT_EQ(row.nState, LUMO_ROW_NORMAL);
        rows.emplace_back(row.cells.size() == 1 ? static_cast<LPCTSTR>(row.cells[0]) : "<not one cell>");
    }
    return rows;
}

using Lines = std::vector<std::string>;

TEST(ListData, TextsAndFilesSplitIntoRows)
{
    struct Case {
        const char* what;
        bool file;
        std::string text;
        char delimiter;
        Lines rows;
    } cases[] = {
        {"two delimiters give an empty row", false, "a##b", '#', {"a", "", "b"}},
        {"a delimiter at the ends gives none", false, "#a#", '#', {"a"}},
        {"an empty text gives no rows", false, "", '#', {}},
        {"a message with two line feeds first", false,
         "\n\nInsufficient disk space.\n500 MBs of free space are required.", '\n',
         {"", "Insufficient disk space.", "500 MBs of free space are required."}},
        {"a CR-LF empty line is a row, the unended last line is not", true, "one\r\n\r\ntwo", 0, {"one", ""}},
        {"lone CR or LF empty lines are not rows", true, "a\n\nb\r\rc\n", 0, {"a", "b", "c"}},
        {"a CR-LF empty line after an LF", true, "x\n\r\ny\n", 0, {"x", "", "y"}},
    };
    lumo::test::SkinFolder folder{"listdata"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) {
            folder.Put("rows.txt", c.text);
            CLumoListDataFile data;
            ASSERT_TRUE(data.Load(folder.Path("rows.txt").c_str()));
            EXPECT_EQ(Rows(data), c.rows);
        } else {
            CLumoListDataString data(c.delimiter);
            ASSERT_TRUE(data.Load(c.text.c_str()));
            EXPECT_EQ(Rows(data), c.rows);
        }
    }
}

TEST(ListData, FileBytesAreKeptWithinTheirRowsAndAFailedLoadLeavesNone)
{
    lumo::test::SkinFolder folder{"listbytes"};
    const std::string longLine(100000, 'w');
    folder.Put("bytes.txt", std::string("n\0l\n", 4) + "\xFF\xFE" "bad\n" + longLine + "\n" + "tail");
    CLumoListDataFile data;
    ASSERT_TRUE(data.Load(folder.Path("bytes.txt").c_str()));
    // The NUL byte stands as U+FFFD, so the row's text goes on after it.
    EXPECT_EQ(Rows(data), (Lines{"n\xEF\xBF\xBDl", "\xFF\xFE" "bad", longLine}));
    // Rows outside the source are empty; storing keeps the text, not the
    // state.
    EXPECT_TRUE(data.GetRow(3).cells.empty());
    EXPECT_TRUE(data.GetRow(-1).cells.empty());
    CLumoListRow row;
    row.cells.emplace_back("changed");
    row.nState = LUMO_ROW_SELECTED;
    data.StoreRow(row, 1);
    data.StoreRow(row, 7);
    EXPECT_EQ(Rows(data)[1], "changed");
    EXPECT_EQ(data.GetRow(1).nState, LUMO_ROW_NORMAL);

    EXPECT_FALSE(data.Load(folder.Path("missing.txt").c_str()));
    EXPECT_EQ(data.GetRowCount(), 0);

    // A file larger than any list needs is refused with a report line.
    ASSERT_TRUE(data.Load(folder.Path("bytes.txt").c_str()));
    folder.Put("big.txt", std::string((16u << 20) + 1, '\n'));
    lumo::test::ScopedCurrentLog log;
    EXPECT_FALSE(data.Load(folder.Path("big.txt").c_str()));
    EXPECT_EQ(data.GetRowCount(), 0);
    const std::string all = lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
    EXPECT_NE(all.find("list data file " + folder.Path("big.txt") + " is larger than 16 MiB"), std::string::npos) << all;
}

} // namespace
