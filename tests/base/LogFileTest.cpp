/*
 * Checks LogFile against real files: how opening truncates, appends or replaces a file, where
 * lines go without one, and where long text is cut. Paths are made as host paths and handed to
 * LogFile in Windows form, while contents are read back through the host path, independently of
 * LogFile. Several reads happen with the log still open, so they rely on each Write reaching the
 * file before Close.
 */
#include <base/LogFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <platform/paths.h>
#include <win/folders.h>

#include "LogTestSupport.h"

using lumo::test::ReadAll;
using lumo::test::ReadLines;

namespace {

std::filesystem::path ScratchFile(const char* name)
{
    return lumo::test::MakeScratchFolder("logfile") / name;
}

std::string WindowsPath(const std::filesystem::path& host)
{
    return platform::WindowsPathOf(host);
}

// Counts this process's open descriptors. The directory iterator's own descriptor is included in
// every count, so only the difference between two calls means anything.
int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(LogFile, EachWriteIsOneLineOnDiskAtOnce)
{
    const auto file = ScratchFile("log.txt");
    LogFile log;
    ASSERT_TRUE(log.Open(WindowsPath(file).c_str(), false));
    log.Write("Opening %s", "Exe");
    // Read while the log is still open: the line must already be there.
    EXPECT_EQ(ReadAll(file), "Opening Exe\n");
    log.Write("%d%%", 50);
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"Opening Exe", "50%"}));
}

TEST(LogFile, RelativePathIsInTheProgramsCurrentFolder)
{
    // The program's current folder is the kernel's, not the host process's.
    const auto folder = lumo::test::MakeScratchFolder("current");
    char previous[MAX_PATH];
    ASSERT_GT(GetCurrentDirectory(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectory(WindowsPath(folder).c_str()));
    LogFile log;
    const bool opened = log.Open("install_log.txt", false);
    log.Write("Getting module information");
    SetCurrentDirectory(previous);
    // Checked only after the folder is restored: a failing ASSERT_TRUE returns at once and would
    // leave later tests in the scratch folder.
    ASSERT_TRUE(opened);
    EXPECT_EQ(ReadAll(folder / "install_log.txt"), "Getting module information\n");
}

TEST(LogFile, OpenTruncatesOrAppends)
{
    const auto file = ScratchFile("log.txt");
    const std::string path = WindowsPath(file);
    {
        LogFile log;
        ASSERT_TRUE(log.Open(path.c_str(), false));
        log.Write("first run");
    }
    {
        LogFile log;
        ASSERT_TRUE(log.Open(path.c_str(), true));
        log.Write("appended");
    }
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"first run", "appended"}));
    {
        LogFile log;
        ASSERT_TRUE(log.Open(path.c_str(), false));
        log.Write("fresh");
    }
    EXPECT_EQ(ReadLines(file), std::vector<std::string>{"fresh"});
}

TEST(LogFile, OpeningAgainClosesTheFirstFile)
{
    const auto first = ScratchFile("first.txt");
    const auto second = ScratchFile("second.txt");
    LogFile log;
    ASSERT_TRUE(log.Open(WindowsPath(first).c_str(), false));
    const int descriptors = OpenDescriptors();
    log.Write("one");
    ASSERT_TRUE(log.Open(WindowsPath(second).c_str(), false));
    log.Write("two");
    // The count was taken with the first file open, so it stays equal only when one file was
    // closed for the one opened; a leak would give one more.
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(log.GetPath(), WindowsPath(second));
    EXPECT_EQ(ReadLines(first), std::vector<std::string>{"one"});
    EXPECT_EQ(ReadLines(second), std::vector<std::string>{"two"});
}

TEST(LogFile, CloseReportsWhetherAFileWasOpen)
{
    LogFile log;
    EXPECT_FALSE(log.Close());
    ASSERT_TRUE(log.Open(WindowsPath(ScratchFile("log.txt")).c_str(), false));
    EXPECT_TRUE(log.Close());
    EXPECT_EQ(log.GetPath(), "");
    // False again shows that the first Close reset the state, along with the path.
    EXPECT_FALSE(log.Close());
}

TEST(LogFile, WithoutAFileLinesGoToStandardOutput)
{
    LogFile log;
    // A folder that does not exist: the open fails and the log carries on.
    EXPECT_FALSE(log.Open(WindowsPath(ScratchFile("missing") / "log.txt").c_str(), false));
    testing::internal::CaptureStdout();
    log.Write("step %d", 1);
    // Disabling silences standard output too, not only a file.
    log.SetEnabled(false);
    log.Write("not written");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "step 1\n");
}

TEST(LogFile, DisabledLogWritesNothing)
{
    const auto file = ScratchFile("log.txt");
    LogFile log;
    ASSERT_TRUE(log.Open(WindowsPath(file).c_str(), false));
    log.SetEnabled(false);
    log.Write("hidden");
    log.SetEnabled(true);
    log.Write("shown");
    EXPECT_EQ(ReadLines(file), std::vector<std::string>{"shown"});
}

TEST(LogFile, LongTextIsCutAtTheLimitAndNeverInsideACharacter)
{
    struct Case {
        std::string text;
        std::size_t expected_length;
    };
    // The longest text is one byte less than the capacity; the newline comes on top, hence the + 1
    // in the size check below.
    const std::size_t room = LogFile::kLineCapacity - 1;
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    // A cut that would split a UTF-8 sequence moves back to the sequence's start: after room - 1
    // letters only one of the euro's three bytes fits, so all three go and room - 1 bytes remain.
    // After room - 3 letters it ends exactly at room and only the x is lost. 0xFF begins no
    // sequence, so one of the two stays.
    const Case cases[] = {
        {std::string(room, 'a'), room},                    // exactly fits
        {std::string(room + 500, 'b'), room},              // plain cut
        {std::string(room - 1, 'c') + euro, room - 1},     // sequence would lose two bytes
        {std::string(room - 2, 'd') + euro, room - 2},     // sequence would lose one byte
        {std::string(room - 3, 'e') + euro + "x", room},   // sequence fits whole
        {std::string(room - 1, 'f') + "\xFF\xFF", room},   // not UTF-8: plain cut
    };
    for (const Case& c : cases) {
        const auto file = ScratchFile("long.txt");
        LogFile log;
        ASSERT_TRUE(log.Open(WindowsPath(file).c_str(), false));
        log.Write("%s", c.text.c_str());
        const std::string written = ReadAll(file);
        ASSERT_EQ(written.size(), c.expected_length + 1);
        EXPECT_EQ(written, c.text.substr(0, c.expected_length) + "\n");
    }
}

} // namespace
