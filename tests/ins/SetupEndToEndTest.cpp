// The setup program end to end, as a person uses it: the demo package's
// starter run from "C:\Downloads" of a machine of the test's own, on a
// private X server; its window driven with xdotool (the Install tab,
// Install, Ok on the success box); then everything the installation wrote,
// and the uninstaller that takes it all away again. Skipped with a message
// when Xvfb, xdotool or lnkinfo is missing.
#include "SetupRun.h"

#include <it/ITRegSetup.h>
#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <platform/machine.h>
#include <test_support/HostFiles.h>
#include <test_support/MachineSnapshot.h>
#include <ufs/UFSIni.h>

#include <gtest/gtest.h>

#include <regex>

namespace setup_test {
namespace {

using lumo::test::ReadAll;

// The lines of lnkinfo's report that name what a link points to.
struct LinkReport {
    std::string local_path;
    std::string description;
};

LinkReport ReadLink(const fs::path& file)
{
    LinkReport link;
    const std::string report = lumo::test::LnkInfo(file).value_or("");
    std::smatch match;
    if (std::regex_search(report, match, std::regex("Local path\\s*: ([^\\n]*)")))
        link.local_path = match[1];
    if (std::regex_search(report, match, std::regex("Description\\s*: ([^\\n]*)")))
        link.description = match[1];
    return link;
}

// The file's bytes with the two halves of every byte swapped: the coded
// variant "UFS B2" after its header line.
std::string Unswapped(const std::string& bytes)
{
    std::string text = bytes;
    for (char& c : text)
        c = static_cast<char>(((static_cast<unsigned char>(c) & 0x0F) << 4) | (static_cast<unsigned char>(c) >> 4));
    return text;
}

class SetupEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x_.Ready())
            GTEST_SKIP() << "Xvfb or xdotool is missing or did not start; the setup program is not run on X11";
        if (!lumo::test::LnkInfo("/dev/null"))
            GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed; the installed links cannot be read";
    }

    XDriver x_;
};

TEST_F(SetupEndToEnd, InstallsTheDemoProductAndItsUninstallerRemovesIt)
{
    TestMachine machine(DemoPackage());
    // A machine in use: another product is installed, and the registry
    // holds the user's shell folders.
    ASSERT_TRUE(SetMachineString((std::string(ITRegSetup::kUninstallKey) + "Other Product 2.0").c_str(),
                                 "DisplayName", "Other Product 2.0"));
    ITShellTool::DesktopFolder();
    const lumo::test::MachineSnapshot before = lumo::test::TakeMachineSnapshot();

    ProgramRun run = StartStarter(x_, machine);
    InstallerWindow installer(x_);
    ASSERT_TRUE(installer.Shown()) << run.Output();
    const XWindow& window = installer.Window();
    EXPECT_EQ(window.width, 340);
    EXPECT_EQ(window.height, 181);
    EXPECT_EQ(window.x, (x_.ScreenWidth() - 340) / 2);
    EXPECT_NEAR(window.y, (x_.ScreenHeight() - 181) / 2, 1);

    ASSERT_TRUE(installer.OpenInstallPage());
    const std::optional<XWindow> box = installer.Install();
    ASSERT_TRUE(box) << "no box after Install";
    EXPECT_TRUE(ShowsBox(x_, *box, "\n\nThe installation was successful.", "InfoBoxMessage"));
    // The setup program logs nothing after the success box; its log goes
    // with the starter's temporary folder, so it is read now.
    const std::vector<std::string> log = LogLines(machine.TempFolder() / "log.txt");
    // A package from a packer that writes the digest file is checked.
    const std::string digest_line = fs::exists(machine.TempFolder() / "package_digest.ini")
                                        ? "Checking the package digest"
                                        : "The package carries no digest";
    installer.CloseBox(*box);
    EXPECT_TRUE(installer.WaitUntilClosed()) << "the installer window stays after the success box";
    ASSERT_TRUE(run.Wait()) << "the starter does not end";

    EXPECT_EQ(log, (std::vector<std::string>{
                       "Starting installation",
                       "Reading the installation info block",
                       "Opening Exe C:\\Downloads\\aurora_setup.exe",
                       "CurrentWorkDir is C:\\Downloads\\_temp",
                       "Reading Exe",
                       digest_line,
                       "WinDir: C:\\Windows",
                       "SysDir: C:\\Windows\\System32",
                       "Install Path: C:\\Program Files\\Aurora",
                       "Install Path: C:\\Program Files\\Aurora\\",
                       "Checking the installation directory",
                       "Checking install path for write",
                       "C:\\Program Files\\Aurora\\",
                       "Checking system32 for write",
                       "C:\\Windows\\System32\\_temp00",
                       "Creating the install directory",
                       "Unpacking setup files",
                       "Unpacking in progress...",
                       "Copy [ C:\\Program Files\\Aurora\\Aurora.scr ] to [ C:\\Windows\\System32\\Aurora.scr ]",
                       "Screensaver sucessfully copied",
                       "Registry and ini configuration",
                       "Desktop icon",
                       "Desktop switch active",
                       "Creating the Desktop Icon",
                       "Shell folder",
                   }));
    // The window closed and "opened" the product's Start-menu folder; the
    // starter then removed its temporary folder and kept its log.
    const std::string title = "Lumen Works Aurora 1.0";
    const std::string programs = platform::DefaultProgramsFolder() + "\\" + title;
    EXPECT_EQ(run.Opened(), machine.Host(programs).string() + "\n");
    EXPECT_FALSE(fs::exists(machine.TempFolder()));
    const std::vector<std::string> starter_log = LogLines(machine.downloads / "install_log.txt");
    ASSERT_FALSE(starter_log.empty());
    EXPECT_EQ(starter_log.back(), "Deleting setup files");
    EXPECT_TRUE(run.Boxes().empty()) << "a standard message box appeared";
    EXPECT_EQ(run.Output().find("Sanitizer"), std::string::npos) << run.Output();

    // The product's files, the screen saver in the system folder.
    for (const char* file : {"Aurora.scr", "Uninstall.exe"})
        EXPECT_EQ(ReadAll(machine.Host(std::string("C:\\Program Files\\Aurora\\") + file)),
                  ReadAll(DemoProductFolder() / file))
            << file;
    EXPECT_EQ(ReadAll(machine.Host("C:\\Windows\\System32\\Aurora.scr")), ReadAll(DemoProductFolder() / "Aurora.scr"));

    // The uninstall entry.
    const std::string key = std::string(ITRegSetup::kUninstallKey) + title;
    std::string value;
    EXPECT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, key.c_str(), "DisplayName", value));
    EXPECT_EQ(value, title);
    EXPECT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, key.c_str(), "UninstallString", value));
    EXPECT_EQ(value, "\"C:\\Program Files\\Aurora\\Uninstall.exe\"");

    // The coded copy of the description: its product and install groups.
    const std::string copy = ReadAll(machine.Host("C:\\Program Files\\Aurora\\setup.ini"));
    ASSERT_EQ(copy.substr(0, 8), "UFS B2\r\n");
    const std::string text = Unswapped(copy.substr(8));
    EXPECT_NE(text.find("Name=Aurora"), std::string::npos) << text;
    for (const char* group : {"[UNINSTALL]", "[SUPPORT]"})
        EXPECT_EQ(text.find(group), std::string::npos) << group << " in " << text;
    UFSIni ini;
    ini.Open("C:\\Program Files\\Aurora\\setup.ini");
    EXPECT_EQ(ini.GetFileVariant(), 2u);
    std::string brand, exe;
    int size = 0;
    EXPECT_TRUE(ini.ReadString("PROGRAM", "Brand", brand, false));
    EXPECT_TRUE(ini.ReadInt("INSTALL", "Size", size, false));
    EXPECT_TRUE(ini.ReadString("INSTALL", "Exe", exe, false));
    EXPECT_EQ(brand, "Lumen Works");
    EXPECT_EQ(size, 3);
    EXPECT_EQ(exe, "Aurora.scr");

    // The three links, as Debian's lnkinfo reads them.
    const struct {
        std::string link;
        std::string target;
        std::string description;
    } links[] = {
        {platform::DefaultDesktopFolder() + "\\Aurora.lnk", "C:\\Windows\\System32\\Aurora.scr", title},
        {programs + "\\Aurora.lnk", "C:\\Windows\\System32\\Aurora.scr", title},
        {programs + "\\Uninstall.lnk", "C:\\Program Files\\Aurora\\Uninstall.exe", "Uninstall"},
    };
    for (const auto& expected : links) {
        const LinkReport link = ReadLink(machine.Host(expected.link));
        EXPECT_EQ(link.local_path, expected.target) << expected.link;
        EXPECT_EQ(link.description, expected.description) << expected.link;
    }

    // The uninstaller, as the list of installed programs starts it, leaves
    // the machine as it was; only the starter's log stays beside the
    // package.
    const auto uninstalled =
        lumo::test::RunCommand(std::string(MACHINE_TOOL_PATH) + " uninstall 'Lumen Works Aurora' /S");
    EXPECT_EQ(uninstalled.exit_code, 0) << uninstalled.out << uninstalled.err;
    lumo::test::MachineSnapshot after = lumo::test::TakeMachineSnapshot();
    EXPECT_EQ(after.erase("Downloads/install_log.txt"), 1u);
    EXPECT_EQ(lumo::test::SnapshotDifferences(before, after), "");
}

} // namespace
} // namespace setup_test
