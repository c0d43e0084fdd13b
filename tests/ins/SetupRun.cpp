/*
 * Starts real programs on a machine root of the test's own and on an X display, clicks through the
 * installer window and checks the boxes it shows. A TestMachine has to exist before a run starts,
 * because programs started through Background inherit LUMO_MACHINE_ROOT from this process's
 * environment. ProgramRun turns its options into one shell line for Background, which owns the
 * process group; output, box transcript and opened folders land in one scratch folder and are read
 * back from there. ShowsBox draws the expected box in this process and compares pixels.
 */
#include "SetupRun.h"

#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <platform/controls.h>
#include <platform/machine.h>
#include <platform/paths.h>
#include <platform/user_headless.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace setup_test {
namespace {

using lumo::test::ShellQuote;

// The default skin's points, in frame coordinates.
constexpr int kInstallTabX = 106, kInstallTabY = 50;
constexpr int kInstallButtonX = 285, kInstallButtonY = 127;
constexpr int kCloseButtonX = 323, kCloseButtonY = 16;
// Measured in the box's own window, not the installer's: CloseBox() passes the box to Click().
constexpr int kBoxOkX = 125, kBoxOkY = 179;
// The border of a box that its shape cuts into.
constexpr int kBoxBorder = 8;

} // namespace

fs::path DemoPackage() { return DEMO_PACKAGE; }
fs::path DemoSetupFolder() { return DEMO_SETUP_DIR; }
fs::path DemoProductFolder() { return DEMO_PRODUCT_DIR; }

fs::path CopyOfDemoSetup()
{
    const fs::path copy = lumo::test::MakeScratchFolder("setup") / "setup";
    fs::copy(DemoSetupFolder(), copy, fs::copy_options::recursive);
    return copy;
}

fs::path MakePackage(const fs::path& setup_folder)
{
    // The package is written beside the setup folder, so pass a copy from CopyOfDemoSetup(), whose
    // parent is a scratch folder.
    const fs::path package = setup_folder.parent_path() / "package.exe";
    const auto made = lumo::test::RunCommand(std::string(MKPACKAGE_PATH) + " --starter " + STARTER_PATH +
                                             " --setup " + ShellQuote(setup_folder.string()) + " --product " +
                                             ShellQuote(DemoProductFolder().string()) + " --output " +
                                             ShellQuote(package.string()));
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return package;
}

TestMachine::TestMachine(const fs::path& package_source)
{
    // Copied into a string at once, since the setenv() below may invalidate the pointer getenv()
    // returned.
    if (const char* previous = std::getenv("LUMO_MACHINE_ROOT"))
        previous_root_ = previous;
    root = lumo::test::MakeScratchFolder("machine");
    downloads = root / "c" / "Downloads";
    fs::create_directories(downloads);
    package = downloads / "aurora_setup.exe";
    fs::copy_file(package_source, package);
    setenv("LUMO_MACHINE_ROOT", root.c_str(), 1);
    // The folders of a new machine (the system folder, Program Files) are
    // there before a run mounts over them.
    platform::MachineRoot();
}

// When machines nest, they must end in reverse order of creation, because each puts back the value
// it found: with A then B, the end of B makes A's root current again.
TestMachine::~TestMachine() { setenv("LUMO_MACHINE_ROOT", previous_root_.c_str(), 1); }

fs::path TestMachine::Host(const std::string& windows_path) const
{
    // A path that maps to nothing becomes an empty path, for which fs::exists() is false.
    return platform::HostPathOf(windows_path).value_or(fs::path());
}

Background::Background(const std::string& command, const fs::path& output)
{
    // The redirection is appended as text, so in a list such as "cd X && exec run" it applies to
    // the last command only.
    const std::string line = command + " >" + ShellQuote(output.string()) + " 2>&1";
    const char* argv[] = {"sh", "-c", line.c_str(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which is why the destructor can
    // pass pid_ to killpg() and reach the shell's children too.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // If the spawn fails, pid_ stays 0: Wait() then returns false at once and the destructor has
    // nothing to kill.
    if (posix_spawn(&pid, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ) == 0)
        pid_ = pid;
    posix_spawnattr_destroy(&attributes);
}

Background::~Background()
{
    if (pid_ > 0) {
        killpg(pid_, SIGKILL);
        // Reaps the shell only. Other processes of the group may take a moment longer to go, so a
        // caller that needs them gone has to check that itself, as KillAfterStep() does with the
        // mutex.
        waitpid(pid_, nullptr, 0);
    }
}

bool Background::Wait()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The pid is reaped and may be reused, so it is forgotten here to keep the destructor
            // from killing a stranger. A second Wait() therefore returns false; the exit status is
            // not kept.
            pid_ = 0;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool CanMakePrivateMounts()
{
    // Probed once per process. The trial mount lies in a mount namespace of its own and vanishes
    // with that shell.
    static const bool can =
        lumo::test::RunCommand("unshare -rm sh -c 'mount -t tmpfs -o size=1m tmpfs /mnt'").exit_code == 0;
    return can;
}

ProgramRun::ProgramRun(const XDriver& x, const fs::path& program, const std::string& arguments,
                       const StartOptions& options)
    : base_(lumo::test::MakeScratchFolder("run"))
{
    const fs::path recorder = base_ / "open-recorder.sh";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // anything can run it. It appends, so several opened folders give several lines.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << ShellQuote((base_ / "opened.txt").string())
                            << "\n";
    fs::permissions(recorder, fs::perms::owner_all);
    // options.env is left unquoted so that it can hold several assignments, and comes after the
    // fixed ones so that it can override them.
    std::string run = "env DISPLAY=" + x.Name() + " LUMO_BACKEND=x11 LUMO_MSGBOX_TRANSCRIPT=" +
                      ShellQuote((base_ / "boxes.txt").string()) + " LUMO_OPEN_COMMAND=" +
                      ShellQuote(recorder.string()) + " " + options.env + " " + ShellQuote(program.string()) + " " +
                      arguments;
    if (!options.cwd.empty())
        run = "cd " + ShellQuote(options.cwd.string()) + " && exec " + run;
    // Wrapped last, so the cd happens after the mounts. A shell that entered the folder before a
    // volume was mounted over it would still see the old contents.
    if (!options.prelude.empty())
        run = "unshare -rm sh -c " + ShellQuote(options.prelude + " && " + run);
    process_.emplace(run, base_ / "output.txt");
}

std::vector<platform::MessageBoxRecord> ProgramRun::Boxes() const
{
    return platform::ReadMessageBoxTranscript(base_ / "boxes.txt");
}

std::string ProgramRun::Output() const { return lumo::test::ReadAll(base_ / "output.txt"); }
std::string ProgramRun::Opened() const { return lumo::test::ReadAll(base_ / "opened.txt"); }

ProgramRun StartStarter(const XDriver& x, const TestMachine& machine, StartOptions options)
{
    if (options.cwd.empty())
        options.cwd = machine.downloads;
    // Built directly in the return statement: ProgramRun can be neither copied nor moved, because
    // its Background deletes both, so a named local would not compile here.
    return ProgramRun(x, machine.package, "", options);
}

// Only the reference to the driver is kept, so it must outlive this object. The other methods
// dereference window_, so check Shown() first.
InstallerWindow::InstallerWindow(const XDriver& x) : x_(x), window_(x.WaitForWindow("Aurora Setup")) {}

bool InstallerWindow::OpenInstallPage()
{
    // Taken once the picture has settled and before the click, so that late drawing of the first
    // page is not mistaken for the page change.
    const platform::Image welcome = x_.SettledPicture(*window_);
    x_.Click(*window_, kInstallTabX, kInstallTabY);
    return x_.WaitForChange(*window_, welcome);
}

std::optional<XWindow> InstallerWindow::Install()
{
    x_.Click(*window_, kInstallButtonX, kInstallButtonY);
    return x_.WaitForWindow("Attention");
}

void InstallerWindow::CloseBox(const XWindow& box)
{
    x_.Click(box, kBoxOkX, kBoxOkY);
    x_.WaitUntilGone(box);
}

void InstallerWindow::Close() { x_.Click(*window_, kCloseButtonX, kCloseButtonY); }

namespace {

// The box as this process draws it on the headless display: over the
// demo skin's main window, as the setup program shows it.
platform::Image DrawBox(const std::string& text, const char* template_name)
{
    static const bool prepared = [] {
        platform::InitControls();
        CLumoPaths::SetDataFolder((platform::WindowsPathOf(DemoSetupFolder() / "data") + "\\").c_str());
        return true;
    }();
    (void)prepared;
    CLumoFrameWnd frame;
    // The empty picture returned on failure is what ShowsBox() reports as a skin that does not
    // load.
    if (!frame.LoadSkin("face"))
        return {};
    frame.ShowWindows(SW_SHOW);
    platform::headless::RunPending();
    platform::Image picture;
    // Set before Show(), because this hook is what closes the box. With one frame only the main
    // window is up; with two, the last is the box. The check for a filled picture makes it capture
    // and close just once.
    platform::headless::SetIdleHook([&] {
        const auto& frames = CLumoFrameWnd::GetFrames();
        if (frames.size() < 2 || !picture.pixels.empty())
            return;
        picture = platform::headless::WindowImage(frames.back()->m_hWnd);
        frames.back()->PostMessage(WM_CLOSE);
    });
    CLumoAttentionBoxWnd box;
    box.Show(text.c_str(), template_name);
    // The hook holds a reference to the local picture, so it must be removed before this function
    // returns.
    platform::headless::SetIdleHook(nullptr);
    frame.DestroyWindows();
    return picture;
}

} // namespace

::testing::AssertionResult ShowsBox(const XDriver& x, const XWindow& box, const std::string& text,
                                    const char* template_name)
{
    const platform::Image shown = x.SettledPicture(box);
    const platform::Image expected = DrawBox(text, template_name);
    if (expected.pixels.empty())
        return ::testing::AssertionFailure() << "the demo skin's box does not load in the test";
    // Must precede the loop, which indexes both pictures with the width of the shown one.
    if (shown.width != expected.width || shown.height != expected.height)
        return ::testing::AssertionFailure() << "the box is " << shown.width << " x " << shown.height
                                             << ", the skin's box " << expected.width << " x " << expected.height;
    int differing = 0;
    // For a 200 x 100 box this compares columns 8 to 191 and rows 8 to 91; the first pixel, at (8,
    // 8), has index 8 * 200 + 8 = 1608.
    for (int y = kBoxBorder; y < shown.height - kBoxBorder; ++y)
        for (int x0 = kBoxBorder; x0 < shown.width - kBoxBorder; ++x0) {
            const size_t at = static_cast<size_t>(y) * shown.width + x0;
            differing += shown.pixels[at] != expected.pixels[at];
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    // Both pictures go beside the test program, for a look.
    static int failures = 0;
    const fs::path folder = fs::path(INS_TEST_OUTPUT_DIR) / "box-failures";
    fs::create_directories(folder);
    // The number rises with each failure in this process, so one failure's pictures do not
    // overwrite another's.
    const std::string stem = (folder / std::to_string(++failures)).string();
    platform::WritePng(stem + "-shown.png", shown);
    platform::WritePng(stem + "-expected.png", expected);
    std::string quoted;
    for (char c : text)
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return ::testing::AssertionFailure() << differing << " pixels of the box differ from the skin's box with the text \""
                                         << quoted << "\" (pictures: " << stem << "-*.png)";
}

std::vector<std::string> LogLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A match means the line is not empty, so line[0] can be read. "<1> Done ( CODE: a.cpp,
        // LINE: 5 )" becomes "<1> Done"; lines that do not begin with '<' stay whole.
        if (const size_t source = line.find(" ( CODE: "); source != std::string::npos && line[0] == '<')
            line.erase(source);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> LogLines(const fs::path& file) { return LogLines(lumo::test::ReadAll(file)); }

} // namespace setup_test
