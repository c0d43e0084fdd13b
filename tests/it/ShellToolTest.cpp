// The shortcuts of an installation, read back with Debian's lnkinfo.
#include "SetupFixture.h"

#include <base/Exception.h>
#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <platform/machine.h>

#include <optional>

namespace {

using lumo::test::LnkInfo;
using lumo::test::SetupTest;

// Turns a Windows path into the host path that std::filesystem needs. The path must be one that
// HostPathOf can map, as its result is dereferenced directly.
std::filesystem::path Host(const std::string& windows_path)
{
    return *platform::HostPathOf(windows_path);
}

TEST_F(SetupTest, AnInstallationsThreeShortcuts)
{
    const std::string title = "Acme Night Sky v1.1";
    const std::string saver = "C:\\Windows\\System32\\NightSky.scr";
    const std::string uninstaller = "C:\\Program Files\\Night Sky\\uninst";

    ITShellTool::CreateDesktopShortCut(saver.c_str(), title.c_str());
    std::string programs;
    // TRUE means that the folder was newly made. The folder comes back with a closing backslash,
    // ready to be passed on as the place for the links.
    EXPECT_TRUE(ITShellTool::CreateFolderInPrograms(title.c_str(), programs));
    EXPECT_EQ(programs, platform::DefaultProgramsFolder() + "\\" + title + "\\");
    ITShellTool::CreateShortCutLinkFile(programs.c_str(), saver.c_str(), title.c_str());
    ITShellTool::CreateShortCutLinkFile(programs.c_str(), uninstaller.c_str(), "Uninstall");

    // The link file is named after its target; the title ends up only in the description. That is
    // why the desktop and the programs folder both hold a NightSky.lnk.
    const struct {
        std::string link;
        std::string target;
        std::string description;
    } links[] = {
        {platform::DefaultDesktopFolder() + "\\NightSky.lnk", saver, title},
        {programs + "NightSky.lnk", saver, title},
        {programs + ".lnk", uninstaller, "Uninstall"}, // a target without an extension
    };
    std::optional<std::string> report;
    for (const auto& l : links) {
        ASSERT_TRUE(std::filesystem::is_regular_file(Host(l.link))) << l.link;
        report = LnkInfo(Host(l.link));
        // The skip leaves the test at the first link, so without lnkinfo neither the other links
        // nor the second installation below are checked.
        if (!report)
            GTEST_SKIP() << "lnkinfo (Debian package liblnk-utils) is not installed; link contents not checked";
        EXPECT_NE(report->find("Local path\t\t\t: " + l.target + "\n"), std::string::npos) << *report;
        EXPECT_NE(report->find("Description\t\t\t: " + l.description + "\n"), std::string::npos) << *report;
    }

    // A second installation uses the existing folder and replaces its links.
    EXPECT_FALSE(ITShellTool::CreateFolderInPrograms(title.c_str(), programs));
    // The same target gives the same file name, so the link is overwritten and its description
    // changes from the title to "Second".
    ITShellTool::CreateShortCutLinkFile(programs.c_str(), saver.c_str(), "Second");
    // The loop has already shown that lnkinfo runs, otherwise the test would have been skipped
    // before this point.
    report = LnkInfo(Host(programs + "NightSky.lnk"));
    EXPECT_NE(report->find("Description\t\t\t: Second\n"), std::string::npos) << *report;
}

// The name is what stands between the last separator, slash or backslash, and the last dot.
// "my.saver.scr" gives "my.saver.lnk"; a target without a dot, or with one only at the front,
// leaves nothing before ".lnk".
TEST_F(SetupTest, LinkFileNamesComeFromTheTargetsFileName)
{
    const struct {
        const char* target;
        const char* link;
    } cases[] = {
        {"C:\\Windows\\System32\\Foo.scr", "Foo.lnk"},
        {"C:\\Program Files\\x\\no_extension", ".lnk"},
        {"C:\\Program Files\\x\\.hidden", ".lnk"},
        {"C:\\Program Files\\x\\my.saver.scr", "my.saver.lnk"},
        {"C:/Program Files/x/Slashes.scr", "Slashes.lnk"},
        {"C:\\Program Files\\x/Mixed.scr", "Mixed.lnk"},
    };
    for (const auto& c : cases) {
        // A fresh folder per case keeps the two ".lnk" results apart and lets the count below
        // prove that no second file was written.
        auto folder = lumo::test::MakeScratchFolder("links");
        std::string windows_folder = platform::WindowsPathOf(folder) + "\\";
        ITShellTool::CreateShortCutLinkFile(windows_folder.c_str(), c.target, "d");
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.link)) << c.target;
        int entries = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder))
            ++entries;
        EXPECT_EQ(entries, 1) << c.target;
    }
}

TEST_F(SetupTest, ALinkThatCannotBeSavedRaisesSave)
{
    EXPECT_THROW(ITShellTool::CreateShortCutLinkFile("C:\\No Such Folder\\", "C:\\a.scr", "d"), Exception);
    auto lines = LogLines();
    // The step that failed, Save, is logged first and the method around it last, so both are
    // looked up from the end of the log.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("<EXTERNAL> Save ( CODE: "), std::string::npos) << lines[0];
    EXPECT_NE(lines.back().find("<EXTERNAL> ITShellTool::CreateShortCutLinkFile ( CODE: "), std::string::npos);

    // A desktop shortcut failing the same way names its own step last.
    ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                             "Desktop", "C:\\Gone Desktop"));
    EXPECT_THROW(ITShellTool::CreateDesktopShortCut("C:\\a.scr", "d"), Exception);
    EXPECT_NE(LogLines().back().find("ITShellTool::CreateDesktopShortCut"), std::string::npos);
    // The registry value outlives this test, unlike its scratch folder, so the default desktop is
    // put back for tests that follow.
    SetRegString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Desktop",
                 platform::DefaultDesktopFolder().c_str());
}

// With no folder in front, the link is a bare file name and lands in the current folder, which
// SetUp has set to folder_.
TEST_F(SetupTest, EmptyDesktopValueWritesIntoTheCurrentFolder)
{
    const char* folders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, folders, "Desktop", ""));
    ITShellTool::CreateDesktopShortCut("C:\\Windows\\System32\\Here.scr", "d");
    // Restored before the check, so the empty value does not stay behind for other tests.
    SetRegString(HKEY_CURRENT_USER, folders, "Desktop", platform::DefaultDesktopFolder().c_str());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "Here.lnk"));
}

} // namespace
