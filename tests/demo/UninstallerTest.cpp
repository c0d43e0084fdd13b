// The uninstaller, run as a program against a machine that the installer
// library's own functions set up the way an installation leaves it: the
// product's files, the screen saver in the system folder, the uninstall
// entry and the description copy (ITRegSetup::IS), and the shortcuts
// (ITShellTool).
#include <it/ITRegSetup.h>
#include <it/ITRegSetupInstall.h>
#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <platform/machine.h>
#include <platform/message_box.h>
#include <platform/paths.h>
#include <test_support/HostFiles.h>
#include <test_support/MachineSnapshot.h>
#include <test_support/TestRoot.h>
#include <ufs/UFSIni.h>
#include <win/kernel.h>
#include <win/msgbox.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using lumo::test::ReadAll;
using lumo::test::MachineSnapshot;
using lumo::test::SnapshotDifferences;
using lumo::test::TakeMachineSnapshot;

struct ProgramRun {
    DWORD exit_code = 0;
    std::string output;
};

// Starts a command line with CreateProcess and waits for it; the child
// writes to this process's standard output, which is captured.
ProgramRun RunProgram(const std::string& command_line)
{
    ProgramRun run;
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = command_line;
    testing::internal::CaptureStdout();
    std::fflush(stdout);
    BOOL started = CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exit_code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    run.output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(started) << command_line;
    return run;
}

class UninstallerTest : public ::testing::Test {
protected:
    static constexpr const char* kFolder = "C:\\Program Files\\Aurora\\";
    static constexpr const char* kSystemSaver = "C:\\Windows\\System32\\Aurora.scr";

    void SetUp() override
    {
        // A machine of the test's own, which the programs it starts share.
        const char* root = std::getenv("LUMO_MACHINE_ROOT");
        process_root_ = root ? root : "";
        setenv("LUMO_MACHINE_ROOT", lumo::test::MakeScratchFolder("machine").c_str(), 1);

        // The description the package carries, read as the setup program
        // reads it.
        fs::path setup_folder = lumo::test::MakeScratchFolder("setup");
        fs::copy_file(DEMO_SETUP_INI, setup_folder / "setup.ini");
        ASSERT_TRUE(SetCurrentDirectory(platform::WindowsPathOf(setup_folder).c_str()));
        ITRegSetupInstall::RI(setup_);
        title_ = setup_.ProductTitle();

        // What the machine held before: another product's entry and folder,
        // and a file of the user's outside the product.
        ASSERT_TRUE(SetMachineString((std::string(ITRegSetup::kUninstallKey) + "Other Product 2.0").c_str(),
                                     "DisplayName", "Other Product 2.0"));
        Write("C:\\Program Files\\Other\\other.exe", "other");
        Write("C:\\Keep\\notes.txt", "the user's notes");
        ITShellTool::DesktopFolder(); // the user's registry exists from first use
    }

    void TearDown() override { setenv("LUMO_MACHINE_ROOT", process_root_.c_str(), 1); }

    static void Write(const std::string& windows_path, const std::string& text)
    {
        fs::path host = *platform::HostPathOf(windows_path);
        fs::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << text;
    }

    // Everything an installation writes, step by step as the install
    // procedure takes them; the product's files come without execute bits,
    // as an extraction leaves them.
    void Install()
    {
        ASSERT_TRUE(CreateDirectory("C:\\Program Files\\Aurora", nullptr));
        for (const std::string& file : {setup_.install.exe, setup_.uninstall.exe}) {
            fs::path host = *platform::HostPathOf(kFolder + file);
            fs::copy_file(fs::path(DEMO_PRODUCT_DIR) / file, host);
            fs::permissions(host, fs::perms(0644));
        }
        ASSERT_TRUE(CopyFile((kFolder + setup_.install.exe).c_str(), kSystemSaver, FALSE));
        setup_.IS(kFolder);
        ITShellTool::CreateDesktopShortCut(kSystemSaver, title_.c_str());
        std::string programs;
        ITShellTool::CreateFolderInPrograms(title_.c_str(), programs);
        ITShellTool::CreateShortCutLinkFile(programs.c_str(), kSystemSaver, title_.c_str());
        ITShellTool::CreateShortCutLinkFile(programs.c_str(), (kFolder + setup_.uninstall.exe).c_str(), "Uninstall");
    }

    // The uninstaller as the uninstall entry names it, silent.
    ProgramRun Uninstall()
    {
        std::string command;
        EXPECT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, setup_.UninstallKey().c_str(), "UninstallString", command));
        return RunProgram(command + " /S");
    }

    std::string process_root_;
    ITRegSetup setup_;
    std::string title_;
};

TEST_F(UninstallerTest, RemovesExactlyWhatTheInstallationWrote)
{
    MachineSnapshot before = TakeMachineSnapshot();
    Install();
    // A link in the installation folder to a folder of the user's: it goes
    // as a link, and what it points to stays.
    fs::create_directory_symlink(*platform::HostPathOf("C:\\Keep"),
                                 *platform::HostPathOf("C:\\Program Files\\Aurora\\Keep"));
    MachineSnapshot installed = TakeMachineSnapshot();
    ASSERT_EQ(installed.size(), before.size() + 10) << SnapshotDifferences(before, installed);

    ProgramRun run = Uninstall();
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_EQ(SnapshotDifferences(before, TakeMachineSnapshot()), "");
    for (const std::string& removed :
         {std::string(kFolder), std::string(kSystemSaver), platform::DefaultDesktopFolder() + "\\Aurora.lnk",
          platform::DefaultProgramsFolder() + "\\" + title_ + "\\",
          "HKEY_LOCAL_MACHINE\\" + setup_.UninstallKey()})
        EXPECT_NE(run.output.find("removed " + removed + "\n"), std::string::npos) << removed << "\n" << run.output;
}

TEST_F(UninstallerTest, AsksFirstAndShowsWhatItRemoved)
{
    Install();
    MachineSnapshot installed = TakeMachineSnapshot();
    fs::path transcript = lumo::test::MakeScratchFolder("boxes") / "transcript.txt";
    setenv("LUMO_MSGBOX_TRANSCRIPT", transcript.c_str(), 1);
    std::string command;
    ASSERT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, setup_.UninstallKey().c_str(), "UninstallString", command));

    setenv("LUMO_MSGBOX_ANSWER", "no", 1);
    testing::internal::CaptureStderr(); // the headless boxes' lines
    EXPECT_EQ(RunProgram(command).exit_code, 2u);
    EXPECT_EQ(SnapshotDifferences(installed, TakeMachineSnapshot()), "");
    setenv("LUMO_MSGBOX_ANSWER", "yes", 1);
    EXPECT_EQ(RunProgram(command).exit_code, 0u);
    testing::internal::GetCapturedStderr();
    unsetenv("LUMO_MSGBOX_ANSWER");
    unsetenv("LUMO_MSGBOX_TRANSCRIPT");

    auto boxes = platform::ReadMessageBoxTranscript(transcript);
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.caption, "Uninstall " + title_);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[0].text, "Remove " + title_ + " and all of its components from this computer?");
    EXPECT_EQ(boxes[2].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(boxes[2].text.rfind(title_ + " was removed from this computer.\n\nRemoved:\n", 0), 0u) << boxes[2].text;
    EXPECT_NE(boxes[2].text.find("\n" + std::string(kFolder) + "\n"), std::string::npos) << boxes[2].text;
    EXPECT_FALSE(fs::exists(*platform::HostPathOf(kFolder)));
}

TEST_F(UninstallerTest, LeavesShortCutsThatPointElsewhereAndTheirFolder)
{
    Install();
    // The user pointed the Start-menu shortcut somewhere else and put a
    // file of his own into the product's Start-menu folder.
    std::string programs = ITShellTool::ProgramsFolderPath(title_.c_str());
    ITShellTool::CreateShortCutLinkFile(programs.c_str(), "C:\\Keep\\Aurora.txt", "mine");
    Write(programs + "readme.txt", "mine");

    ProgramRun run = Uninstall();
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_TRUE(fs::exists(*platform::HostPathOf(programs + "Aurora.lnk")));
    EXPECT_TRUE(fs::exists(*platform::HostPathOf(programs + "readme.txt")));
    EXPECT_FALSE(fs::exists(*platform::HostPathOf(programs + "Uninstall.lnk")));
    EXPECT_FALSE(fs::exists(*platform::HostPathOf(kFolder)));
    EXPECT_NE(run.output.find("kept " + programs + "Aurora.lnk (it does not point to"), std::string::npos)
        << run.output;
}

TEST_F(UninstallerTest, RefusesADescriptionThatNamesAnotherFolder)
{
    Install();
    const std::string bad_names[] = {"", ".", "..", "..\\Other", "../Other", "Aurora\\..", "Aurora\\", "C:", "Aur*ra",
                                     " Aurora", "Other"};
    for (const std::string& name : bad_names) {
        // The description copy names another product folder.
        ITProgInfo prog = setup_.prog;
        prog.name = name;
        {
            UFSIni store;
            store.SetStoreMode(true);
            store.SetFileVariant(2);
            store.Create((std::string(kFolder) + "setup.ini").c_str());
            prog.Serialize(store);
            setup_.install.Serialize(store);
            ASSERT_TRUE(store.Flush());
        }
        MachineSnapshot before = TakeMachineSnapshot();
        testing::internal::CaptureStderr();
        ProgramRun run = Uninstall();
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.exit_code, 1u) << "[" << name << "]";
        EXPECT_NE(errors.find("nothing was removed"), std::string::npos) << "[" << name << "] " << errors;
        EXPECT_EQ(SnapshotDifferences(before, TakeMachineSnapshot()), "") << "[" << name << "]";
    }
}

} // namespace
