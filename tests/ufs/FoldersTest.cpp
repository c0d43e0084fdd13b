/*
 * Checks the folder functions against real folders on the host. Each test builds its tree with
 * std::filesystem, passes the Windows form of the path from Win to the function under test, and
 * then inspects the host side again. The probe tests also read the current log, where
 * ProbeWritable leaves the path it tried. A read-only drive is imitated by mapping a scratch
 * folder as a CD-ROM under the letter R.
 */
#include <ufs/Folders.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <platform/drives.h>
#include <platform/paths.h>

#include "../base/LogTestSupport.h"

namespace fs = std::filesystem;
using lumo::test::ScopedCurrentLog;

namespace {

std::string Win(const fs::path& host)
{
    return platform::WindowsPathOf(host);
}

// The temporary stream is closed at the end of the statement, so the file is complete on return.
// The parent folder must exist already, since a stream does not create it.
void Touch(const fs::path& host, const std::string& content = "x")
{
    std::ofstream(host, std::ios::binary) << content;
}

TEST(FolderExists, IgnoresTrailingSeparatorsAndRejectsFiles)
{
    const fs::path root = lumo::test::MakeScratchFolder("exists");
    fs::create_directory(root / "dir");
    Touch(root / "file");
    const std::string dir = Win(root / "dir");
    const std::string file = Win(root / "file");
    struct Case {
        std::string path;
        bool exists;
    };
    // Any number and mix of trailing separators is ignored, but a file does not become a folder by
    // having one appended. Roots count as folders, with or without a drive letter, and the empty
    // path does not stand for the current folder.
    const Case cases[] = {
        {dir, true},
        {dir + "\\", true},
        {dir + "/", true},
        {dir + "\\\\/", true},
        {file, false},
        {file + "\\", false},
        {Win(root / "missing"), false},
        {"c:\\", true},
        {"C:/", true},
        {"\\", true},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderExists(c.path.c_str()), c.exists) << c.path;
}

// Both functions handle a single level: MakeFolder fails when the parent is missing and also when
// the folder exists already, and RemoveFolder takes only an empty folder.
TEST(Folders, MakeAndRemoveOneFolder)
{
    const fs::path root = lumo::test::MakeScratchFolder("make");
    const std::string folder = Win(root / "one");
    EXPECT_FALSE(MakeFolder(Win(root / "no" / "parent").c_str()));
    ASSERT_TRUE(MakeFolder(folder.c_str()));
    EXPECT_FALSE(MakeFolder(folder.c_str()));
    Touch(root / "one" / "f");
    EXPECT_FALSE(RemoveFolder(folder.c_str())) << "a folder that is not empty stays";
    fs::remove(root / "one" / "f");
    EXPECT_TRUE(RemoveFolder(folder.c_str()));
    EXPECT_FALSE(fs::exists(root / "one"));
}

TEST(Folders, ProbeFolderNameSkipsFoldersButNotFiles)
{
    const fs::path root = lumo::test::MakeScratchFolder("probe");
    // The probe name is appended directly to the location, so the location has to end with a
    // separator.
    const std::string location = Win(root) + "\\";
    EXPECT_EQ(ProbeFolderName(location.c_str()), location + "_temp00");
    fs::create_directory(root / "_temp00");
    fs::create_directory(root / "_temp01");
    // Numbers are tried upwards from 00 and those taken by folders are skipped: with 00 and 01
    // present the result is 02.
    EXPECT_EQ(ProbeFolderName(location.c_str()), location + "_temp02");

    const fs::path blocked = lumo::test::MakeScratchFolder("blocked");
    Touch(blocked / "_temp00");
    const std::string blocked_location = Win(blocked) + "\\";
    // A file named _temp00 does not count as taken, so the name is offered although no folder can
    // be made there.
    EXPECT_EQ(ProbeFolderName(blocked_location.c_str()), blocked_location + "_temp00");
    // The probe cannot make its folder where the file lies.
    EXPECT_FALSE(ProbeWritable(blocked_location.c_str(), false));
}

// With false as the second argument a free _tempNN name is added to the location; with true the
// given path itself is the folder to try. Either way the folder is gone afterwards.
TEST(Folders, ProbeWritableLogsThePathAndLeavesNothingBehind)
{
    const fs::path root = lumo::test::MakeScratchFolder("writable");
    // Occupies the first name, so the logged path must be _temp01.
    fs::create_directory(root / "_temp00");
    const std::string location = Win(root) + "\\";
    ScopedCurrentLog log;
    EXPECT_TRUE(ProbeWritable(location.c_str(), false));
    EXPECT_TRUE(ProbeWritable((location + "asis").c_str(), true));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{location + "_temp01", location + "asis"}));
    EXPECT_FALSE(fs::exists(root / "_temp01"));
    EXPECT_FALSE(fs::exists(root / "asis"));
}

TEST(Folders, ReadOnlyDriveIsNotWritableAndHasNoFreeSpace)
{
    const fs::path cd = lumo::test::MakeScratchFolder("cdrom");
    fs::create_directory(cd / "data");
    // The test needs the drive letter, so it is skipped rather than failed when the mapping is
    // refused.
    if (!platform::MapDrive('R', cd, platform::DriveKind::CdRom))
        GTEST_SKIP() << "cannot map a read-only drive in the drive table";
    ScopedCurrentLog log;
    EXPECT_FALSE(ProbeWritable("R:\\", false));
    EXPECT_FALSE(ProbeWritable("R:\\data\\", false));
    EXPECT_EQ(FreeSpaceMB("R:\\"), 0u);
    // The path is logged even though the folder could not be made, which lets a log show where a
    // failed probe was attempted.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"R:\\_temp00", "R:\\data\\_temp00"}));
    platform::UnmapDrive('R');

    EXPECT_GT(FreeSpaceMB("C:\\"), 0u);
    EXPECT_EQ(FreeSpaceMB("Q:\\"), 0u) << "an unmapped drive";
}

// Runs once with each kind of separator and rebuilds the tree every time, because the first pass
// has removed it.
TEST(RemoveFolderTree, RemovesEverythingBelowTheFolder)
{
    const fs::path root = lumo::test::MakeScratchFolder("tree");
    for (const char* separator : {"\\", "/"}) {
        SCOPED_TRACE(separator);
        const fs::path tree = root / "tree";
        fs::create_directories(tree / "a" / "deep" / "deeper");
        fs::create_directories(tree / "b");
        // A folder with a dot in its name and files without an extension make sure that entries
        // are told apart by their type, not by how their names look.
        fs::create_directories(tree / "c.d");
        Touch(tree / "top.txt");
        Touch(tree / "noext");
        Touch(tree / "a" / "deep" / "deeper" / "f.bin");
        Touch(tree / "b" / "g");
        std::string path = Win(tree);
        if (std::string(separator) == "/")
            std::replace(path.begin(), path.end(), '\\', '/');
        RemoveFolderTree(path.c_str());
        EXPECT_FALSE(fs::exists(tree));
    }
    // Nothing is checked afterwards; the call with an empty path only has to return.
    RemoveFolderTree("");
}

TEST(RemoveFolderTree, LeavesAReadOnlyFileAndTheFoldersThatHoldIt)
{
    const fs::path tree = lumo::test::MakeScratchFolder("readonly");
    fs::create_directories(tree / "keep");
    fs::create_directories(tree / "gone");
    Touch(tree / "keep" / "locked");
    Touch(tree / "gone" / "f");
    Touch(tree / "plain");
    // No write permission is left for anyone. On a POSIX host that alone does not prevent
    // deletion, which depends on the folder's permissions, so the file has to be spared because it
    // is read-only.
    fs::permissions(tree / "keep" / "locked", fs::perms::owner_read | fs::perms::group_read);
    RemoveFolderTree((Win(tree) + "\\").c_str());
    EXPECT_TRUE(fs::exists(tree / "keep" / "locked"));
    // The sibling entries are gone, so one file that stays does not stop the rest of the tree from
    // being removed.
    EXPECT_FALSE(fs::exists(tree / "gone"));
    EXPECT_FALSE(fs::exists(tree / "plain"));
}

// Following a link here would delete files outside the tree, so links to a folder, to a file and
// to nothing are each placed in it, one of them a level deeper.
TEST(RemoveFolderTree, RemovesLinksButNeverWhatTheyPointTo)
{
    const fs::path outside = lumo::test::MakeScratchFolder("outside");
    fs::create_directories(outside / "sub");
    Touch(outside / "precious.txt", "keep me");
    Touch(outside / "sub" / "also");
    Touch(outside / "lone.txt");

    const fs::path tree = lumo::test::MakeScratchFolder("linked");
    fs::create_directories(tree / "inner");
    fs::create_directory_symlink(outside, tree / "to_folder");
    fs::create_directory_symlink(outside, tree / "inner" / "deeper_link");
    fs::create_symlink(outside / "lone.txt", tree / "to_file");
    fs::create_symlink(outside / "gone", tree / "dangling");
    Touch(tree / "own.txt");

    RemoveFolderTree(Win(tree).c_str());
    // symlink_status looks at the entry itself, whereas a plain exists would follow a link and
    // report on its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_EQ(lumo::test::ReadAll(outside / "precious.txt"), "keep me");
    EXPECT_TRUE(fs::exists(outside / "sub" / "also"));
    EXPECT_TRUE(fs::exists(outside / "lone.txt"));

    // A tree path that is itself a link to a folder: only the link goes.
    const fs::path link = lumo::test::MakeScratchFolder("self") / "link";
    fs::create_directory_symlink(outside, link);
    // On a POSIX host a trailing slash makes a path resolve through the link to its target, so
    // this form checks that the link itself is still what gets removed.
    RemoveFolderTree((Win(link) + "\\").c_str());
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_TRUE(fs::exists(outside / "sub" / "also"));
}

} // namespace
