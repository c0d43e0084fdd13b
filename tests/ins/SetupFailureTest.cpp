// The setup program's failures under real conditions: a second setup
// program, a setup folder without its skin or with a log that cannot be
// written, folders that cannot be written or are too full (private mounts),
// a package damaged while the window is open, the program started by hand,
// and a product name that would lead out of the product's own folder. Each
// with the box the user sees (standard boxes from the transcript, skinned
// ones by their picture) and the log lines. The program runs on a private X
// server and is driven with xdotool; skipped with a message when Xvfb or
// xdotool is missing, and the mounts when unshare is not permitted.
#include "SetupRun.h"

#include <test_support/HostFiles.h>
#include <test_support/MachineSnapshot.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace setup_test {
namespace {

using lumo::test::ReadAll;
using lumo::test::ShellQuote;

const char kDispatchFailure[] = "DispatchChildMessage( 514 ) failed\nexamine the program log to find out more about "
                                "the problem\nconsult our support at company website";

// The last lines of a log, as many as `tail` has.
std::vector<std::string> Tail(const std::vector<std::string>& lines, size_t count)
{
    return std::vector<std::string>(lines.end() - std::min(count, lines.size()), lines.end());
}

// A copy of the demo setup folder whose setup.ini names the product `name`.
fs::path SetupNaming(const std::string& name)
{
    const fs::path setup = CopyOfDemoSetup();
    std::string ini = ReadAll(setup / "setup.ini");
    const size_t at = ini.find("\nName=Aurora\n");
    ini.replace(at, 13, "\nName=" + name + "\n");
    std::ofstream(setup / "setup.ini", std::ios::binary) << ini;
    return setup;
}

class SetupFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x_.Ready())
            GTEST_SKIP() << "Xvfb or xdotool is missing or did not start; the setup program is not run on X11";
    }

    XDriver x_;
};

TEST_F(SetupFailures, ASecondSetupProgramEndsAtOnceAndItsStarterWaitsForTheFirst)
{
    TestMachine machine(DemoPackage());
    ProgramRun first = StartStarter(x_, machine);
    InstallerWindow installer(x_);
    ASSERT_TRUE(installer.Shown()) << first.Output();

    // The package started again: its starter extracts beside the first
    // one's folder, and its setup program finds the first one running.
    const fs::path elsewhere = lumo::test::MakeScratchFolder("second");
    ProgramRun second = StartStarter(x_, machine, {.env = "LUMO_MSGBOX_ANSWER=ok", .cwd = elsewhere});
    const std::vector<std::string> waiting = {"Executing setup.exe...", "Waiting for user"};
    EXPECT_TRUE(WaitUntil([&] { return Tail(LogLines(elsewhere / "install_log.txt"), 2) == waiting; }))
        << ReadAll(elsewhere / "install_log.txt");
    WaitUntil([&] { return !second.Boxes().empty(); });
    const auto boxes = second.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "setup");
    EXPECT_EQ(boxes[0].text, "Installer is already running\nClosing this session.");
    EXPECT_EQ(x_.CountWindows("Aurora Setup"), 1);
    // The second setup program opened no log.
    EXPECT_FALSE(fs::exists(machine.downloads / "_temp01" / "log.txt"));

    // When the first setup program ends, both starters end and clean up.
    installer.Close();
    EXPECT_TRUE(installer.WaitUntilClosed());
    EXPECT_TRUE(first.Wait());
    EXPECT_TRUE(second.Wait());
    EXPECT_FALSE(fs::exists(machine.downloads / "_temp"));
    EXPECT_FALSE(fs::exists(machine.downloads / "_temp01"));
    EXPECT_EQ(LogLines(elsewhere / "install_log.txt").back(), "Deleting setup files");
    EXPECT_TRUE(first.Boxes().empty());
    EXPECT_EQ(first.Opened(), "") << "nothing was installed, so nothing is opened";
}

// Without its skin the skinned box cannot show either: the report sink
// shows the start-up failure in the standard message box instead.
TEST_F(SetupFailures, WithoutItsDataFolderTheStandardBoxTellsWhy)
{
    const fs::path setup = CopyOfDemoSetup();
    fs::remove_all(setup / "data");
    TestMachine machine(MakePackage(setup));
    ProgramRun run = StartStarter(x_, machine);
    const std::optional<XWindow> box = x_.WaitForWindow("setup");
    ASSERT_TRUE(box) << "no message box: " << run.Output();
    const std::vector<std::string> log = LogLines(machine.TempFolder() / "log.txt");
    x_.Key(*box, "Return");
    ASSERT_TRUE(run.Wait());

    const auto boxes = run.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "setup");
    EXPECT_EQ(boxes[0].text, "Application initialization failed\nexamine program log to find out more about the "
                             "problem\nconsult our support at https://support.lumen-works.example/aurora");
    // The start-up's failure, then the skinned box's, which the report sink
    // tried first.
    EXPECT_NE(std::find(log.begin(), log.end(), "<EXTERNAL> LoadSkin( face ) failed"), log.end());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<EXTERNAL> UFSIni::Load [C:\\Downloads\\_temp\\Data\\AttentionBoxMessage.ini] failed");
    EXPECT_EQ(x_.CountWindows("Aurora Setup"), 0);
    if (fs::exists(machine.TempFolder())) {
        std::string left;
        for (const auto& entry : fs::directory_iterator(machine.TempFolder()))
            left += " " + entry.path().filename().string();
        ADD_FAILURE() << "the temporary folder stayed, holding" << left << "; the starter's log:\n"
                      << ReadAll(machine.downloads / "install_log.txt") << "its output:\n" << run.Output();
    }
}

// The X server ending under the installer window ends the setup program at
// once with a line that says why (Xlib's own exit ran the clean-up inside
// Xlib and crashed with a double free); its starter still cleans up.
TEST_F(SetupFailures, TheDisplayGoingAwayEndsTheSetupProgramWithALine)
{
    const fs::path scratch = lumo::test::MakeScratchFolder("display");
    // The server writes the display number it found free alone on a line;
    // its complaints about numbers in use may come before it.
    std::optional<Background> server(std::in_place, "exec Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp",
                                     scratch / "display.txt");
    std::string number;
    const auto display_number = [&] {
        std::istringstream lines(ReadAll(scratch / "display.txt"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
                number = line;
        return !number.empty();
    };
    ASSERT_TRUE(WaitUntil(display_number)) << ReadAll(scratch / "display.txt");
    TestMachine machine(DemoPackage());
    ProgramRun run = StartStarter(x_, machine, {.env = "DISPLAY=:" + number});
    ASSERT_EQ(lumo::test::RunCommand("DISPLAY=:" + number +
                                     " timeout 20 xdotool search --sync --onlyvisible --name '^Aurora Setup$'")
                  .exit_code,
              0)
        << run.Output();
    server.reset();
    ASSERT_TRUE(run.Wait());
    EXPECT_NE(run.Output().find("user: the connection to the X display broke; the program ends"), std::string::npos)
        << run.Output();
    EXPECT_EQ(run.Output().find("double free"), std::string::npos) << run.Output();
    EXPECT_EQ(LogLines(machine.downloads / "install_log.txt").back(), "Deleting setup files");
    EXPECT_FALSE(fs::exists(machine.TempFolder()));
}

// A folder "log.txt" in the setup folder: the log cannot be opened, the
// warning says so, and the installation works all the same, its log lines
// going to standard output.
TEST_F(SetupFailures, ALogThatCannotBeWrittenIsOnlyAWarning)
{
    const fs::path setup = CopyOfDemoSetup();
    fs::create_directory(setup / "log.txt");
    TestMachine machine(MakePackage(setup));
    ProgramRun run = StartStarter(x_, machine, {.env = "LUMO_MSGBOX_ANSWER=ok"});
    InstallerWindow installer(x_);
    ASSERT_TRUE(installer.Shown()) << run.Output();
    ASSERT_TRUE(installer.OpenInstallPage());
    const std::optional<XWindow> box = installer.Install();
    ASSERT_TRUE(box);
    EXPECT_TRUE(ShowsBox(x_, *box, "\n\nThe installation was successful.", "InfoBoxMessage"));
    installer.CloseBox(*box);
    EXPECT_TRUE(installer.WaitUntilClosed());
    ASSERT_TRUE(run.Wait());

    const auto boxes = run.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "warning: Can't open default log file");
    const std::vector<std::string> output = LogLines(run.Output());
    EXPECT_NE(std::find(output.begin(), output.end(), "Starting installation"), output.end()) << run.Output();
    EXPECT_NE(std::find(output.begin(), output.end(), "Shell folder"), output.end()) << run.Output();
    EXPECT_TRUE(fs::exists(machine.Host("C:\\Windows\\System32\\Aurora.scr")));
    EXPECT_TRUE(fs::exists(machine.Host("C:\\Program Files\\Aurora\\Uninstall.exe")));
}

// What stops the install procedure with a box of its own, and what the
// machine then holds that it did not hold before (the procedure writes
// nothing before its checks, and undoes what it wrote after them).
struct Stop {
    const char* name;
    bool needs_mounts;
    // Mounts made for the run, over host folders of the machine.
    std::function<std::string(const TestMachine&)> prelude;
    // A product name other than the demo's.
    const char* product_name;
    // Done to the package while the window is open.
    std::function<void(const TestMachine&)> damage;
    std::string box;
    std::vector<std::string> log_tail;
    std::string left;
};

std::string ReadOnly(const fs::path& folder)
{
    const std::string path = ShellQuote(folder.string());
    return "mount --bind " + path + " " + path + " && mount -o remount,ro,bind " + path;
}

// The MiB the demo product's files take, rounded up.
int DemoProductMB()
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(DemoProductFolder()))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return int((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

TEST_F(SetupFailures, InstallStopsWithItsBoxAndLogLines)
{
    const std::vector<std::string> damaged_tail = {
        "<EXTERNAL> error: Corrupted installation executable",
        "<EXTERNAL> INSSaverFrameWnd::OnInstallStart",
    };
    const Stop stops[] = {
        {"read-only installation path", true,
         [](const TestMachine& m) { return ReadOnly(m.Host("C:\\Program Files")); }, nullptr, nullptr,
         "\n\nCan't write to the installation path.",
         {"Checking the installation directory", "Checking install path for write", "C:\\Program Files\\Aurora\\"},
         ""},
        {"read-only system folder", true,
         [](const TestMachine& m) { return ReadOnly(m.Host("C:\\Windows\\System32")); }, nullptr, nullptr,
         "\n\nCan't write to the system directory.\nBe sure to have administrative rights.",
         {"C:\\Program Files\\Aurora\\", "Checking system32 for write", "C:\\Windows\\System32\\_temp00"}, ""},
        // The system folder on a volume of 2 MiB; the installation folder
        // lies on another one with space enough.
        {"too little space for the system folder", true,
         [](const TestMachine& m) {
             return "mount -t tmpfs -o size=2m tmpfs " + ShellQuote(m.Host("C:\\Windows\\System32").string());
         },
         nullptr, nullptr, "\n\nInsufficient disk space.\n3 MBs of free space are required.",
         {"C:\\Windows\\System32\\_temp00", "Creating the install directory",
          "Undo: removing the staging folder C:\\Program Files\\Aurora.setup-new\\"},
         ""},
        // The installation folder on a volume of 2 MiB, less than the
        // product archive declares; the system folder has space enough.
        {"too little space for the product", true,
         [](const TestMachine& m) {
             return "mount -t tmpfs -o size=2m tmpfs " + ShellQuote(m.Host("C:\\Program Files").string());
         },
         nullptr, nullptr,
         "\n\nInsufficient disk space.\n" + std::to_string(DemoProductMB()) + " MBs of free space are required.",
         {"Creating the install directory", "Unpacking setup files",
          "Undo: removing the staging folder C:\\Program Files\\Aurora.setup-new\\"},
         ""},
        // The running starter's file cannot be written; it is replaced by a
        // damaged copy, as a new download would replace it.
        {"a damaged package trailer", false, nullptr, nullptr,
         [](const TestMachine& m) {
             std::string bytes = ReadAll(m.package);
             bytes[bytes.size() - 16] ^= 0x01;
             std::ofstream(m.package.string() + ".part", std::ios::binary) << bytes;
             fs::rename(m.package.string() + ".part", m.package);
         },
         kDispatchFailure,
         {"Reading Exe", "<EXTERNAL> Invalid info block", damaged_tail[0], damaged_tail[1]},
         "changed: Downloads/aurora_setup.exe\n"},
        {"the package removed", false, nullptr, nullptr, [](const TestMachine& m) { fs::remove(m.package); },
         kDispatchFailure,
         {"<EXTERNAL> Opening of C:\\Downloads\\aurora_setup.exe, failed", damaged_tail[0], damaged_tail[1]},
         "gone: Downloads/aurora_setup.exe\n"},
        // ".." would make the installation folder "C:\Program Files\..\",
        // drive C:'s root, and step 6 would remove it.
        {"a product name that leads out of Program Files", false, nullptr, "..", nullptr,
         "\n\nThe product name \"..\" in setup.ini cannot name an installation folder:\nit names a folder above "
         "the product's own.",
         {"Install Path: C:\\Program Files\\..", "Install Path: C:\\Program Files\\..\\",
          "Refused product name: it names a folder above the product's own"},
         ""},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        if (stop.needs_mounts && !CanMakePrivateMounts()) {
            std::printf("skipped \"%s\": this machine cannot make private mounts (unshare -rm)\n", stop.name);
            continue;
        }
        TestMachine machine(stop.product_name ? MakePackage(SetupNaming(stop.product_name)) : DemoPackage());
        const lumo::test::MachineSnapshot before = lumo::test::TakeMachineSnapshot();
        ProgramRun run = StartStarter(x_, machine, {.prelude = stop.prelude ? stop.prelude(machine) : ""});
        InstallerWindow installer(x_);
        ASSERT_TRUE(installer.Shown()) << run.Output();
        ASSERT_TRUE(installer.OpenInstallPage());
        if (stop.damage)
            stop.damage(machine);
        const std::optional<XWindow> box = installer.Install();
        ASSERT_TRUE(box) << "no box after Install";
        EXPECT_TRUE(ShowsBox(x_, *box, stop.box, "AttentionBoxMessage"));
        const std::vector<std::string> log = LogLines(machine.TempFolder() / "log.txt");
        EXPECT_EQ(Tail(log, stop.log_tail.size()), stop.log_tail);

        // The window stays after the box and closes by its close button,
        // opening nothing.
        installer.CloseBox(*box);
        EXPECT_EQ(x_.CountWindows("Aurora Setup"), 1);
        installer.Close();
        EXPECT_TRUE(installer.WaitUntilClosed());
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(run.Opened(), "");
        EXPECT_TRUE(run.Boxes().empty());
        EXPECT_EQ(run.Output().find("Sanitizer"), std::string::npos) << run.Output();
        lumo::test::MachineSnapshot after = lumo::test::TakeMachineSnapshot();
        after.erase("Downloads/install_log.txt");
        EXPECT_EQ(lumo::test::SnapshotDifferences(before, after), stop.left);
    }
}

// Started by hand, with no starter path on its command line, the setup
// program shows its window, and Install finds no package.
TEST_F(SetupFailures, StartedByHandWithoutArgumentInstallFindsNoPackage)
{
    TestMachine machine(DemoPackage());
    const fs::path folder = machine.Host("C:\\Setup");
    fs::copy(DemoSetupFolder(), folder, fs::copy_options::recursive);
    ProgramRun run(x_, folder / "setup.exe", "", {.cwd = machine.downloads});
    InstallerWindow installer(x_);
    ASSERT_TRUE(installer.Shown()) << run.Output();
    ASSERT_TRUE(installer.OpenInstallPage());
    const std::optional<XWindow> box = installer.Install();
    ASSERT_TRUE(box);
    EXPECT_TRUE(ShowsBox(x_, *box, kDispatchFailure, "AttentionBoxMessage"));
    installer.CloseBox(*box);
    installer.Close();
    ASSERT_TRUE(run.Wait());

    const std::vector<std::string> log = LogLines(folder / "log.txt");
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"Starting installation", "Reading the installation info block",
                                        "Opening Exe ", "CurrentWorkDir is C:\\Setup"}));
    EXPECT_EQ(Tail(log, 3), (std::vector<std::string>{"<EXTERNAL> Opening of , failed",
                                                      "<EXTERNAL> error: Corrupted installation executable",
                                                      "<EXTERNAL> INSSaverFrameWnd::OnInstallStart"}));
    EXPECT_FALSE(fs::exists(machine.Host("C:\\Program Files\\Aurora")));
}

} // namespace
} // namespace setup_test
