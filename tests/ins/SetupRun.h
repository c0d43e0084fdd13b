// Runs of the real setup program for the end-to-end tests: packages made
// with mkpackage from the demo package's folders, a machine root per test,
// the starter (or the setup program alone) started in the background on
// the private X server, and the installer window driven through it as a
// person would: the Install tab, the Install button, the boxes' Ok.
#pragma once

#include "XDriver.h"

#include <platform/gdi_image.h>
#include <platform/message_box.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setup_test {

namespace fs = std::filesystem;

// The demo package, and its setup folder (setup.exe, setup.ini, data\)
// and product folder as the build made them.
fs::path DemoPackage();
fs::path DemoSetupFolder();
fs::path DemoProductFolder();

// A copy of the demo setup folder in a scratch folder, to change.
fs::path CopyOfDemoSetup();
// A package of the starter with that setup folder and the demo product.
fs::path MakePackage(const fs::path& setup_folder);

// A machine root of the test's own, made the process's machine
// (LUMO_MACHINE_ROOT) while the object lives, so the test reads what the
// programs it starts wrote. The package lies in "C:\Downloads".
class TestMachine {
public:
    explicit TestMachine(const fs::path& package_source);
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // The host path of a Windows path of the machine.
    fs::path Host(const std::string& windows_path) const;

    fs::path root, downloads, package;
    // The starter's temporary folder beside the package.
    fs::path TempFolder() const { return downloads / "_temp"; }

private:
    std::string previous_root_;
};

// A shell command running in the background in a process group of its
// own (so that what it starts can be ended with it). The group is killed
// when the object goes while it still runs.
class Background {
public:
    // Standard output and error go to `output`.
    Background(const std::string& command, const fs::path& output);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Waits up to 30 s for the command to end; true when it did.
    bool Wait();

private:
    int pid_ = 0;
};

// How a program of the test is started: added environment ("NAME=value
// ..."), shell commands run first in a private mount namespace (mounts
// only this run sees), the current folder.
struct StartOptions {
    std::string env{};
    std::string prelude{};
    fs::path cwd{};
};

// Whether this machine lets a test make private mounts (unshare -rm).
bool CanMakePrivateMounts();

// A program of the machine run on the X server: its standard boxes are
// recorded in a transcript; LUMO_OPEN_COMMAND is a recorder that notes the
// folders "opened" in the shell.
class ProgramRun {
public:
    // program: a host path; arguments: appended as they are.
    ProgramRun(const XDriver& x, const fs::path& program, const std::string& arguments,
               const StartOptions& options = {});

    bool Wait() { return process_->Wait(); }
    std::vector<platform::MessageBoxRecord> Boxes() const;
    // What the program wrote to standard output and error.
    std::string Output() const;
    // The host paths the recorder was given, one a line.
    std::string Opened() const;

private:
    fs::path base_;
    std::optional<Background> process_;
};

// The starter of the machine's package, started in "C:\Downloads".
ProgramRun StartStarter(const XDriver& x, const TestMachine& machine, StartOptions options = {});

// The installer window on the X server, driven at the default skin's
// points: the Install tab, the Install button, the close button, the
// boxes' Ok button.
class InstallerWindow {
public:
    // Waits for the window "Aurora Setup"; Shown() tells whether it came.
    explicit InstallerWindow(const XDriver& x);

    bool Shown() const { return window_.has_value(); }
    const XWindow& Window() const { return *window_; }
    // A click on the Install tab; true when the page changed.
    bool OpenInstallPage();
    // A click on Install; the box that then appears, if one does.
    std::optional<XWindow> Install();
    // Ok on a box, and the wait until the box is gone.
    void CloseBox(const XWindow& box);
    // A click on the window's close button.
    void Close();
    bool WaitUntilClosed() { return x_.WaitUntilGone(*window_); }

private:
    const XDriver& x_;
    std::optional<XWindow> window_;
};

// Whether the box on the X server shows `text` as the skin's box of that
// template shows it ("AttentionBoxMessage", "InfoBoxMessage"): its picture
// is compared with the box drawn in this process on the headless display,
// from the demo skin, inside its border (the shaped corners differ).
::testing::AssertionResult ShowsBox(const XDriver& x, const XWindow& box, const std::string& text,
                                    const char* template_name);

// The lines of a text file; report lines lose their source position
// (" ( CODE: file, LINE: n )"), which moves with every change of the code.
std::vector<std::string> LogLines(const fs::path& file);
std::vector<std::string> LogLines(const std::string& text);

} // namespace setup_test
