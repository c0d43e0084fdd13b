// The install procedure without its window: what the Install button and an
// unattended run both do. It reads the package trailer from the starter's
// file, checks the product archive against the package's digest, works out and checks the folders, extracts the product archive,
// copies the screen saver into the system folder, writes the uninstall entry
// and the description copy, and creates the shortcuts, with one log line
// before each step. What the user must see goes to an observer: the
// installer window shows it in its attention box, an unattended run writes
// it to its log.
#pragma once

#include <ins/INSExitCode.h>

#include <it/ITRegSetup.h>
#include <win/types.h>

#include <optional>
#include <string>

// What to install, and where.
// The starter's path on the setup program's command line, without the
// blanks around it.
std::string INSStarterOf(const std::string& command_line);

struct INSInstallRequest {
    // The package file: the starter's path (a Windows path).
    std::string starter;
    ITRegSetup setup;
    // The desktop shortcut's switch: nothing when there is none to read
    // (no desktop shortcut then).
    std::optional<bool> desktop;
    // The installation folder; empty for "<drive of the Windows folder>
    // Program Files\<Name>\". A folder given here must be the product's
    // own (INSChosenFolderProblem).
    std::string folder;
};

// Receives what the procedure shows the user.
class INSInstallObserver {
public:
    virtual ~INSInstallObserver() = default;
    // A problem that ends the procedure, as the attention box shows it.
    virtual void Problem(const char* text) = 0;
    // The product extracted so far, in bytes.
    virtual void Progress(ULONGLONG done, ULONGLONG total) = 0;
};

struct INSInstallResult {
    int code = INS_EXIT_INSTALLED;
    // The failure came as an Exception: its report lines are in the log,
    // and no box was shown for it.
    bool raised = false;
    std::string install_folder;  // ends with "\"
    std::string programs_folder; // the Start-menu folder, ends with "\"
};

// Runs the procedure; never raises.
INSInstallResult INSInstall(INSInstallRequest request, INSInstallObserver& observer);
