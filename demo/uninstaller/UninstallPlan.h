// What the installation of the product wrote, worked out from the
// description copy ("setup.ini", file variant "UFS B2") beside the
// uninstaller, the way the installation worked it out: the installation
// folder, the screen saver in the system folder, the desktop shortcut, the
// Start-menu folder with its two shortcuts, and the uninstall entry.
#pragma once

#include <string>
#include <vector>

// A shortcut file and what it points at.
struct PlannedShortCut {
    std::string link;
    std::string target;
};

struct UninstallPlan {
    std::string title;              // the product title
    std::string install_folder;     // ends with "\"
    std::string uninstaller;        // this program's installed path
    std::string system_saver;       // the screen saver's copy in the system folder
    // The desktop shortcut (when the desktop folder is known) and the two in
    // the Start-menu folder.
    std::vector<PlannedShortCut> shortcuts;
    std::string programs_folder;    // the Start-menu folder, ends with "\"
    std::string uninstall_key;      // below HKEY_LOCAL_MACHINE
};

// Builds the plan for the uninstaller at `uninstaller_path` (a Windows
// path). Refuses, with the reason in *refusal, when the description cannot
// be read, when a name in it would make a path that is not the product's
// own (empty, "." or "..", a path separator or a character that no file
// name may hold), or when the uninstaller does not lie in the installation
// folder that the description names: "Program Files\<Name>\" or, for a
// folder chosen at installation, a folder whose own name is the product
// name.
bool MakeUninstallPlan(const std::string& uninstaller_path, UninstallPlan& plan, std::string& refusal);
