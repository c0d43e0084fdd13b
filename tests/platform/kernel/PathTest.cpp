#include <platform/drives.h>
#include <platform/machine.h>
#include <platform/paths.h>

#include <win/kernel.h>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"

#include <test_support/TestRoot.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;

class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c_ = platform::SystemDriveFolder();
        kernel_test::WriteFile(c_ / "PathCase" / "Data" / "Sub" / "File.TXT", "x");
        fs::create_directories(c_ / "PathCase" / "Mixed");
        fs::create_directories(c_ / "PathCase" / "mixed");
        GetCurrentDirectory(MAX_PATH, saved_);
    }
    void TearDown() override { SetCurrentDirectory(saved_); }

    fs::path c_;
    char saved_[MAX_PATH] = {};
};

TEST_F(PathTest, TranslatesByDriveAndCaseInsensitiveLookup)
{
    struct Case {
        const char* windows;
        fs::path host; // relative to C:'s folder
    };
    const Case cases[] = {
        {"C:\\PathCase\\Data\\Sub\\File.TXT", "PathCase/Data/Sub/File.TXT"},
        {"c:\\pathcase\\DATA\\sub\\file.txt", "PathCase/Data/Sub/File.TXT"},
        {"C:/PathCase/Data/Sub", "PathCase/Data/Sub"},
        // Only the last component differs in case, below the root or below
        // a folder spelled exactly.
        {"C:\\PATHCASE", "PathCase"},
        {"C:\\PathCase\\Data\\Sub\\file.txt", "PathCase/Data/Sub/File.TXT"},
        {"C:\\PathCase\\Data\\Sub\\New.txt", "PathCase/Data/Sub/New.txt"},
        // An exact match wins over a case-insensitive one; else the first name
        // in byte order.
        {"C:\\PathCase\\mixed", "PathCase/mixed"},
        {"C:\\PathCase\\Mixed", "PathCase/Mixed"},
        {"C:\\PathCase\\MIXED", "PathCase/Mixed"},
        // New components keep their spelling, also below a new one.
        {"C:\\pathcase\\data\\NewDir\\New.TXT", "PathCase/Data/NewDir/New.TXT"},
        {"C:\\PathCase\\Data\\Sub\\..\\..\\Data\\.\\Sub", "PathCase/Data/Sub"},
        {"C:\\..\\..\\PathCase", "PathCase"},
        {"C:\\PathCase\\Data\\\\Sub\\", "PathCase/Data/Sub"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        auto host = platform::HostPathOf(c.windows);
        ASSERT_TRUE(host.has_value());
        EXPECT_EQ(*host, c_ / c.host);
    }
    EXPECT_EQ(platform::HostPathOf("Z:\\usr\\BIN").value_or(""), fs::path("/usr/bin"));
    EXPECT_EQ(platform::HostPathOf("z:\\"), fs::path("/"));
}

// Lookups without regard to case answer from names kept per folder; every
// change made to the folder since, by this process or behind its back, must
// count, also a folder replaced by another of the same name.
TEST_F(PathTest, CaseLookupsSeeEveryChangeOfTheFolder)
{
    const fs::path folder = c_ / "Changing";
    fs::create_directories(folder);
    auto lookup = [] { return platform::HostPathOf("C:\\Changing\\notes.txt").value_or(""); };
    EXPECT_EQ(lookup(), folder / "notes.txt");

    kernel_test::WriteFile(folder / "NOTES.txt", "host");
    EXPECT_EQ(lookup(), folder / "NOTES.txt");
    kernel_test::WriteFile(folder / "Notes.txt", "host");
    EXPECT_EQ(lookup(), folder / "NOTES.txt"); // the first in byte order
    fs::remove(folder / "NOTES.txt");
    EXPECT_EQ(lookup(), folder / "Notes.txt");
    fs::rename(folder / "Notes.txt", folder / "other.txt");
    EXPECT_EQ(lookup(), folder / "notes.txt");

    // Through the kernel's own calls.
    ASSERT_TRUE(MoveFileEx("C:\\Changing\\other.txt", "C:\\Changing\\NoTeS.TXT", 0));
    EXPECT_EQ(lookup(), folder / "NoTeS.TXT");

    fs::rename(folder, c_ / "Changed");
    fs::create_directories(folder);
    EXPECT_EQ(lookup(), folder / "notes.txt");
    kernel_test::WriteFile(folder / "NOTES.TXT", "new folder");
    EXPECT_EQ(lookup(), folder / "NOTES.TXT");
}

TEST_F(PathTest, RelativePathsUseTheCurrentFolder)
{
    ASSERT_TRUE(SetCurrentDirectory("c:\\pathcase\\data"));
    char current[MAX_PATH] = {};
    ASSERT_EQ(GetCurrentDirectory(MAX_PATH, current), std::strlen("C:\\pathcase\\data"));
    EXPECT_STREQ(current, "C:\\pathcase\\data");
    EXPECT_EQ(fs::current_path(), c_ / "PathCase" / "Data");

    EXPECT_EQ(platform::HostPathOf("sub\\file.txt").value_or(""), c_ / "PathCase/Data/Sub/File.TXT");
    EXPECT_EQ(platform::HostPathOf("..\\Mixed").value_or(""), c_ / "PathCase/Mixed");
    EXPECT_EQ(platform::HostPathOf("\\PathCase").value_or(""), c_ / "PathCase");
    EXPECT_EQ(platform::HostPathOf("C:Sub").value_or(""), c_ / "PathCase/Data/Sub");
    EXPECT_EQ(platform::FullWindowsPath("Z:tmp").value_or(""), "Z:\\tmp");

    EXPECT_FALSE(SetCurrentDirectory("C:\\PathCase\\Data\\Sub\\File.TXT"));
    EXPECT_FALSE(SetCurrentDirectory("C:\\PathCase\\Missing"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A buffer that is too small gets nothing and learns the size needed.
    char small[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(GetCurrentDirectory(sizeof small, small), std::strlen("C:\\pathcase\\data") + 1);
    EXPECT_EQ(small[0], '?');
}

TEST_F(PathTest, RefusesBadPaths)
{
    struct Case {
        std::string windows;
        DWORD error;
    };
    const Case cases[] = {
        {"Q:\\nothing", ERROR_PATH_NOT_FOUND},
        {"C:\\a<b", ERROR_INVALID_NAME},
        {"C:\\what?", ERROR_INVALID_NAME},
        {"C:\\a\\b:c", ERROR_INVALID_NAME},
        {"\\\\server\\share\\file", ERROR_BAD_NETPATH},
        {"", ERROR_PATH_NOT_FOUND},
        {"C:\\" + std::string(MAX_PATH - 3, 'x'), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        SetLastError(0);
        EXPECT_FALSE(platform::HostPathOf(c.windows).has_value());
        EXPECT_EQ(GetLastError(), c.error);
    }
    // The longest path Windows accepts still translates.
    EXPECT_TRUE(platform::HostPathOf("C:\\" + std::string(MAX_PATH - 4, 'x')).has_value());
}

TEST_F(PathTest, HostPathsBecomeWindowsPaths)
{
    auto d_folder = lumo::test::MakeScratchFolder("d-drive");
    ASSERT_TRUE(platform::MapDrive('d', d_folder));
    fs::create_directories(d_folder / "inner" / "deeper");
    // A drive inside another drive's folder wins by the longer match.
    ASSERT_TRUE(platform::MapDrive('E', d_folder / "inner"));

    EXPECT_EQ(platform::WindowsPathOf(c_ / "PathCase" / "Data"), "C:\\PathCase\\Data");
    EXPECT_EQ(platform::WindowsPathOf(c_), "C:\\");
    EXPECT_EQ(platform::WindowsPathOf(d_folder / "x.txt"), "D:\\x.txt");
    EXPECT_EQ(platform::WindowsPathOf(d_folder / "inner" / "deeper"), "E:\\deeper");
    EXPECT_EQ(platform::WindowsPathOf("/usr/lib"), "Z:\\usr\\lib");
    EXPECT_EQ(platform::WindowsPathOf("/"), "Z:\\");

    EXPECT_TRUE(platform::UnmapDrive('D'));
    EXPECT_TRUE(platform::UnmapDrive('E'));
    EXPECT_EQ(platform::WindowsPathOf(d_folder / "x.txt").substr(0, 3), "Z:\\");
}

} // namespace
