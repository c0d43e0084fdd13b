// The setup program unattended (LUMO_SETUP_SILENT=1), started directly in
// "C:\Setup" of a machine of the test's own: an installation in the default
// and in a chosen folder, with and without the desktop icon, that the
// uninstaller's /S takes away again; and each failure with its exit code,
// its line on standard output and no box. The failures that need private
// mounts are skipped where unshare is not permitted.
#include "UnattendedRun.h"

#include <ins/INSExitCode.h>
#include <ins/INSInstallerApp.h>

#include <it/ITEndBlock.h>
#include <it/ITRegSetup.h>
#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <platform/machine.h>
#include <test_support/HostFiles.h>
#include <test_support/MachineSnapshot.h>
#include <win/handle.h>
#include <win/sync.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace setup_test {
namespace {

using lumo::test::ReadAll;
using lumo::test::ShellQuote;

// The key name carries the version "1.0", while the uninstall command of the first test names the
// product without it.
constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumen Works Aurora 1.0";
// The screen saver's place outside the installation folder. It is the same for the default and a
// chosen folder, and the desktop link points to it.
constexpr const char* kSystemSaver = "C:\\Windows\\System32\\Aurora.scr";

// Compared as a whole with the last output line, so nothing may follow the code on it.
std::string EndLine(int code) { return "Unattended installation ended with exit code " + std::to_string(code); }

// Matches the beginning of a line, so the expected text can leave out details that follow it. An
// empty prefix matches any line and then fails just for empty output.
bool HoldsPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); });
}

// Gives the shell command that makes one folder read-only. The folder is first bound onto itself
// because a remount works on a mount point, and this way the rest of the file system stays
// writable. The && gives the second step up if the first fails.
std::string ReadOnly(const fs::path& folder)
{
    const std::string path = ShellQuote(folder.string());
    return "mount --bind " + path + " " + path + " && mount -o remount,ro,bind " + path;
}

void SetProductName(const fs::path& setup, const std::string& name)
{
    std::string ini = ReadAll(setup / "setup.ini");
    // The 13 is the length of the searched text: two line breaks, "Name=" with 5 and "Aurora" with
    // 6 characters. The line breaks keep a longer key that ends in "Name" from matching. If the
    // line is missing, find gives npos and replace throws std::out_of_range, so the test cannot go
    // on with an unchanged file.
    ini.replace(ini.find("\nName=Aurora\n"), 13, "\nName=" + name + "\n");
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the setup program starts.
    std::ofstream(setup / "setup.ini", std::ios::binary) << ini;
}

// A machine in use: another product is installed, and the registry holds
// the user's shell folders.
void UseMachine()
{
    // A failed ASSERT leaves this function, not the test that called it; the test is marked as
    // failed but runs on.
    ASSERT_TRUE(SetMachineString((std::string(ITRegSetup::kUninstallKey) + "Other Product 2.0").c_str(),
                                 "DisplayName", "Other Product 2.0"));
    // The result is dropped. The call is made for the registry entries, which must be there before
    // the snapshot or they would count as changes of the run.
    ITShellTool::DesktopFolder();
}

// One installation to try. `env` is shell text, so values with backslashes stand in single quotes.
// `folder` ends with a backslash because file names are appended to it directly.
struct Installation {
    const char* name;
    std::string env;
    const char* folder;
    bool desktop;
    // With the digest file, which the product archive matches.
    bool digest;
};

TEST(Unattended, InstallsWithoutWindowOrBoxAndTheUninstallerTakesItAway)
{
    // The chosen folder ends in "aurora" while the product is "Aurora": a difference in case alone
    // is accepted.
    const Installation installations[] = {
        {"the default folder and the desktop icon", "", "C:\\Program Files\\Aurora\\", true, false},
        {"a chosen folder without the desktop icon", "LUMO_SETUP_FOLDER='C:\\Games\\aurora' LUMO_SETUP_DESKTOP=0",
         "C:\\Games\\aurora\\", false, true},
    };
    for (const Installation& installation : installations) {
        SCOPED_TRACE(installation.name);
        TestMachine machine(MakeProductPackage());
        const fs::path setup = PlaceSetupFolder(machine);
        if (installation.digest)
            WriteDigestFile(setup, ProductArchiveDigest(machine.package));
        // Made before the snapshot, so the parent of the chosen folder belongs to the machine and
        // is no leftover of the run.
        fs::create_directories(machine.Host("C:\\Games"));
        UseMachine();
        // Taken after all preparations, so that a difference later on comes from the installation
        // or its removal.
        const lumo::test::MachineSnapshot before = lumo::test::TakeMachineSnapshot();

        const SilentRun run = RunSilent(machine, {.env = installation.env});
        EXPECT_EQ(run.exit_code, INS_EXIT_INSTALLED) << run.err;
        EXPECT_TRUE(run.boxes.empty());
        // Its log, line by line on standard output too.
        EXPECT_EQ(run.out, LogLines(setup / "log.txt"));
        EXPECT_TRUE(Holds(run.out, "Shell folder"));
        EXPECT_TRUE(Holds(run.out, installation.digest ? "Checking the package digest" : "The package carries no digest"));
        // back() on an empty vector is undefined, so the test stops here if there was no output.
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), EndLine(0));
        EXPECT_EQ(run.err.find("user:"), std::string::npos) << "no display was opened: " << run.err;

        const std::string folder = installation.folder;
        EXPECT_TRUE(fs::exists(machine.Host(folder + "Aurora.scr")));
        EXPECT_TRUE(fs::exists(machine.Host(kSystemSaver)));
        std::string uninstall;
        EXPECT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", uninstall));
        // The path is stored in quotation marks because it can hold a space, as in "C:\Program
        // Files\Aurora\Uninstall.exe".
        EXPECT_EQ(uninstall, "\"" + folder + "Uninstall.exe\"");
        // One comparison covers both cases: the link must exist with the icon chosen and must be
        // absent without it.
        const std::string desktop_link = ITShellTool::LinkFilePath(ITShellTool::DesktopFolder().c_str(), kSystemSaver);
        EXPECT_EQ(fs::exists(machine.Host(desktop_link)), installation.desktop);

        // DISPLAY is taken out of the environment and the headless backend chosen, so the
        // uninstaller does not depend on a screen either.
        const auto removed = lumo::test::RunCommand(std::string("env -u DISPLAY LUMO_BACKEND=headless ") +
                                                    MACHINE_TOOL_PATH + " uninstall 'Lumen Works Aurora' /S");
        EXPECT_EQ(removed.exit_code, 0) << removed.out << removed.err;
        lumo::test::MachineSnapshot after = lumo::test::TakeMachineSnapshot();
        // The log stays in the setup folder after the uninstallation. It is taken out of `after`
        // alone, as the run wrote it after `before` was taken.
        after.erase("Setup/log.txt");
        EXPECT_EQ(lumo::test::SnapshotDifferences(before, after), "");
    }
}

// Each failure of an unattended run: its exit code, a line that tells it on
// standard output, no box, and the machine as it was before.
struct Failure {
    const char* name;
    int code;
    // Set for the cases whose prelude mounts something; they are skipped where that is not
    // possible.
    bool needs_mounts = false;
    // The three hooks run at different times. change_setup and then prepare alter the machine
    // before the snapshot, so their changes are part of the expected state. prelude is called
    // after it and returns shell text for the run itself.
    std::function<void(const fs::path& setup)> change_setup = nullptr;
    std::function<void(const TestMachine&)> prepare = nullptr;
    std::function<std::string(const TestMachine&)> prelude = nullptr;
    bool damaged_package = false;
    // With the digest file of the undamaged package.
    bool digest = false;
    std::string env = "";
    // The beginning of a line that the output must hold.
    std::string line = "";
};

TEST(Unattended, EachFailureEndsWithItsExitCode)
{
    const Failure failures[] = {
        {.name = "setup.ini missing",
         .code = INS_EXIT_STARTUP_FAILED,
         .change_setup = [](const fs::path& setup) { fs::remove(setup / "setup.ini"); },
         .line = "Application initialization failed"},
        {.name = "another setup program runs", .code = INS_EXIT_ALREADY_RUNNING, .line = "Installer is already running"},
        {.name = "a damaged package trailer",
         .code = INS_EXIT_PACKAGE_CORRUPTED,
         .prepare =
             [](const TestMachine& m) {
                 std::string bytes = ReadAll(m.package);
                 // The end block is the last 16 bytes of the package, so this changes one bit of
                 // its first byte and leaves the file's length as it was.
                 bytes[bytes.size() - 16] ^= 0x01;
                 std::ofstream(m.package, std::ios::binary) << bytes;
             },
         .line = "<EXTERNAL> Invalid info block"},
        // Refused before anything is removed or written.
        {.name = "a damaged product archive with its digest",
         .code = INS_EXIT_PACKAGE_CORRUPTED,
         .damaged_package = true,
         .digest = true,
         .line = "<EXTERNAL> The product archive does not match the package digest"},
        {.name = "read-only installation path",
         .code = INS_EXIT_INSTALL_PATH_LOCKED,
         .needs_mounts = true,
         .prelude = [](const TestMachine& m) { return ReadOnly(m.Host("C:\\Program Files")); },
         .line = "Can't write to the installation path."},
        {.name = "read-only system folder",
         .code = INS_EXIT_SYSTEM_FOLDER_LOCKED,
         .needs_mounts = true,
         .prelude = [](const TestMachine& m) { return ReadOnly(m.Host("C:\\Windows\\System32")); },
         .line = "Can't write to the system directory."},
        {.name = "too little space for the system folder",
         .code = INS_EXIT_NO_SPACE,
         .needs_mounts = true,
         .prelude =
             [](const TestMachine& m) {
                 // The folder stays writable but holds 2 MB at most, which separates this case
                 // from the read-only one.
                 return "mount -t tmpfs -o size=2m tmpfs " + ShellQuote(m.Host("C:\\Windows\\System32").string());
             },
         .line = "Insufficient disk space."},
        {.name = "the product name ..",
         .code = INS_EXIT_NAME_REFUSED,
         .change_setup = [](const fs::path& setup) { SetProductName(setup, ".."); },
         .line = "Refused product name: it names a folder above the product's own"},
        {.name = "a damaged product entry",
         .code = INS_EXIT_EXTRACTION_FAILED,
         .damaged_package = true,
         .line = "<EXTERNAL> Extraction of the product failed at entry [Aurora.scr]"},
        {.name = "a registry hive that cannot be read",
         .code = INS_EXIT_REGISTRY_FAILED,
         .prepare =
             [](const TestMachine& m) {
                 fs::create_directories(m.root / "registry");
                 // prepare runs after UseMachine, so the registry entries made there do not
                 // replace this text.
                 std::ofstream(m.root / "registry" / "local_machine.hive", std::ios::binary) << "not a hive\n";
             },
         .line = "<EXTERNAL> The uninstall entry could not be written"},
        {.name = "a Start-menu folder that cannot be made",
         .code = INS_EXIT_SHORTCUT_FAILED,
         .prepare =
             [](const TestMachine&) {
                 // Also after UseMachine, so this value replaces the shell folder recorded there.
                 // The parent folder does not exist.
                 SetRegString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                              "Programs", "C:\\No Such Folder\\Programs");
             },
         .line = "<EXTERNAL> ITShellTool::CreateShortCutLinkFile"},
        {.name = "a chosen folder that is not the product's own",
         .code = INS_EXIT_FOLDER_REFUSED,
         .env = "LUMO_SETUP_FOLDER='C:\\Games'",
         .line = "Refused installation folder: its last part is not the product name"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // A skipped case goes on with the next one; GTEST_SKIP would leave the whole test and lose
        // the cases after it.
        if (failure.needs_mounts && !CanMakePrivateMounts()) {
            std::printf("skipped \"%s\": this machine cannot make private mounts (unshare -rm)\n", failure.name);
            continue;
        }
        // Each case gets a machine of its own, so no failure can influence the next.
        TestMachine machine(MakeProductPackage(failure.damaged_package));
        const fs::path setup = PlaceSetupFolder(machine);
        UseMachine();
        // A hook left at nullptr is an empty std::function, which tests as false; calling it would
        // throw.
        if (failure.change_setup)
            failure.change_setup(setup);
        // The digest comes from a second, undamaged package, so a damaged one does not match it.
        // The same damage without the digest file is noticed later, at extraction.
        if (failure.digest)
            WriteDigestFile(setup, ProductArchiveDigest(MakeProductPackage()));
        if (failure.prepare)
            failure.prepare(machine);
        // An earlier installation, which a failed one leaves as it was.
        fs::create_directories(machine.Host("C:\\Program Files\\Aurora"));
        // With a file inside, the snapshots also show whether a failed run removed or replaced the
        // earlier installation.
        std::ofstream(machine.Host("C:\\Program Files\\Aurora\\old.txt")) << "earlier";
        const lumo::test::MachineSnapshot before = lumo::test::TakeMachineSnapshot();
        HANDLE mutex = nullptr;
        // The test itself plays the other setup program by holding the mutex of that name while
        // the run lasts.
        if (failure.code == INS_EXIT_ALREADY_RUNNING)
            mutex = ::CreateMutex(nullptr, TRUE, kINSMutexName);

        const SilentRun run =
            RunSilent(machine, {.env = failure.env, .prelude = failure.prelude ? failure.prelude(machine) : ""});
        // Closed before the next case, whose setup program would otherwise find the mutex too.
        if (mutex)
            ::CloseHandle(mutex);
        EXPECT_EQ(run.exit_code, failure.code) << run.err;
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_TRUE(HoldsPrefix(run.out, failure.line)) << failure.line;
        // This rests on the numeric order of the exit codes: those up to INS_EXIT_ALREADY_RUNNING
        // are not held to the closing line.
        if (failure.code > INS_EXIT_ALREADY_RUNNING) {
            ASSERT_FALSE(run.out.empty());
            EXPECT_EQ(run.out.back(), EndLine(failure.code));
        }
        // Refused before anything was written, or all of it undone.
        lumo::test::MachineSnapshot after = lumo::test::TakeMachineSnapshot();
        after.erase("Setup/log.txt");
        EXPECT_EQ(lumo::test::SnapshotDifferences(before, after), "");
    }
}

// The whole package run from a script: the starter passes its switches on
// and ends with the setup program's code. A download damaged inside the
// product archive passes the starter's checks and is caught by its digest
// before anything is written.
TEST(Unattended, ThePackageWithItsSwitchesEndsWithTheSetupProgramsCode)
{
    struct Case {
        const char* name;
        bool damaged;
        int code;
    } cases[] = {{"as built", false, 0}, {"a byte of the product archive changed", true, INS_EXIT_PACKAGE_CORRUPTED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine machine(DemoPackage());
        if (c.damaged) {
            std::string bytes = ReadAll(machine.package);
            // The end block tells where the product archive lies, so the damage can be aimed
            // without fixed offsets.
            const ITEndBlock block =
                ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - ITEndBlock::kSize));
            // The product archive begins where the setup archive ends. With SetupEnd() at 5000 and
            // a product_size of 2000, byte 6000 is changed, in the middle of the archive and well
            // before the end block.
            bytes[block.SetupEnd() + block.product_size / 2] ^= 0x01;
            std::ofstream(machine.package, std::ios::binary | std::ios::trunc) << bytes;
        }
        const lumo::test::MachineSnapshot before = lumo::test::TakeMachineSnapshot();
        const lumo::test::CommandResult run = lumo::test::RunCommand(
            "cd " + ShellQuote(machine.downloads.string()) + " && env -u DISPLAY ./aurora_setup.exe /S /DESKTOP=0");
        EXPECT_EQ(run.exit_code, c.code) << run.out << run.err;
        // The temporary folder must be gone after a success and after a failure.
        EXPECT_FALSE(fs::exists(machine.TempFolder()));
        EXPECT_EQ(fs::exists(machine.Host(kSystemSaver)), c.code == 0);
        lumo::test::MachineSnapshot after = lumo::test::TakeMachineSnapshot();
        after.erase("Downloads/install_log.txt");
        // Compared by its ending, so the check does not depend on where the user's desktop folder
        // lies.
        for (const auto& [name, content] : after)
            EXPECT_FALSE(name.ends_with("Desktop/Aurora.lnk")) << "a desktop icon despite /DESKTOP=0";
        // A successful installation is meant to change the machine, so the snapshots are compared
        // for the failure alone.
        if (c.code != 0) {
            EXPECT_EQ(lumo::test::SnapshotDifferences(before, after), "");
        }
    }
}

} // namespace
} // namespace setup_test
