#include <platform/drives.h>
#include <platform/machine.h>
#include <platform/paths.h>

#include <win/crt.h>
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

// Lookups without regard to case answer from names kept per folder, kept
// current by inotify watches (LUMO_INOTIFY=on: from the first lookup) or,
// where none can be had (LUMO_INOTIFY=off stands for that), by the folder's
// time stamps and this process's own changes. Every change made to the folder since, by this process, behind
// its back or by another process, must count, also a folder replaced by
// another of the same name.
class CaseLookupTest : public PathTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        ::setenv("LUMO_INOTIFY", GetParam() ? "off" : "on", 1);
    }
    void TearDown() override
    {
        ::unsetenv("LUMO_INOTIFY");
        PathTest::TearDown();
    }
    // A folder of C: for this run alone, so that the two ways keep
    // different folders.
    std::string Name() const { return GetParam() ? "Stamped" : "Watched"; }
};

TEST_P(CaseLookupTest, SeesEveryChangeOfTheFolder)
{
    const fs::path folder = c_ / Name();
    const std::string win = "C:\\" + Name() + "\\";
    fs::create_directories(folder);
    auto lookup = [&](const char* name) { return platform::HostPathOf(win + name).value_or(""); };
    EXPECT_EQ(lookup("notes.txt"), folder / "notes.txt");

    kernel_test::WriteFile(folder / "NOTES.txt", "host");
    EXPECT_EQ(lookup("notes.txt"), folder / "NOTES.txt");
    kernel_test::WriteFile(folder / "Notes.txt", "host");
    EXPECT_EQ(lookup("notes.txt"), folder / "NOTES.txt"); // the first in byte order
    fs::remove(folder / "NOTES.txt");
    EXPECT_EQ(lookup("notes.txt"), folder / "Notes.txt");
    fs::rename(folder / "Notes.txt", folder / "other.txt");
    EXPECT_EQ(lookup("notes.txt"), folder / "notes.txt");

    // Through the kernel's own calls: names made, moved and removed.
    ASSERT_TRUE(MoveFileEx((win + "other.txt").c_str(), (win + "NoTeS.TXT").c_str(), 0));
    EXPECT_EQ(lookup("notes.txt"), folder / "NoTeS.TXT");
    EXPECT_EQ(lookup("OTHER.TXT"), folder / "OTHER.TXT");
    const int fd = _open((win + "Made.Bin").c_str(), _O_WRONLY | _O_CREAT, _S_IREAD | _S_IWRITE);
    ASSERT_GE(fd, 0);
    _close(fd);
    ASSERT_TRUE(CreateDirectory((win + "Sub").c_str(), nullptr));
    EXPECT_EQ(lookup("made.bin"), folder / "Made.Bin");
    EXPECT_EQ(lookup("SUB"), folder / "Sub");
    ASSERT_TRUE(DeleteFile((win + "made.bin").c_str()));
    ASSERT_TRUE(RemoveDirectory((win + "sub").c_str()));
    EXPECT_EQ(lookup("made.bin"), folder / "made.bin");
    EXPECT_EQ(lookup("sub"), folder / "sub");

    // Another process makes a case variant of a name that this one has
    // just looked up and not found.
    EXPECT_EQ(lookup("report.txt"), folder / "report.txt");
    {
        kernel_test::Child child(kernel_test::InstalledChild(), "create \"" + win + "REPORT.Txt\"");
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.WaitForOutput("made"));
    }
    EXPECT_EQ(lookup("report.txt"), folder / "REPORT.Txt");

    fs::rename(folder, c_ / (Name() + "-old"));
    fs::create_directories(folder);
    EXPECT_EQ(lookup("notes.txt"), folder / "notes.txt");
    kernel_test::WriteFile(folder / "NOTES.TXT", "new folder");
    EXPECT_EQ(lookup("notes.txt"), folder / "NOTES.TXT");
}

INSTANTIATE_TEST_SUITE_P(Ways, CaseLookupTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Stamped" : "Watched"; });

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
