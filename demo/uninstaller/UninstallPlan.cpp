/*
 * Turns the setup.ini beside the uninstaller into the paths and the registry key that the removal
 * will act on. The names read from it are checked before they become parts of those paths, then
 * the folder the program runs from is checked, and only after both are the targets filled in. A
 * plan is usable only when the result is true: the title is already set when the folder check
 * refuses.
 */
#include "UninstallPlan.h"

#include "PathNames.h"

#include <base/Exception.h>
#include <it/ITRegSetup.h>
#include <it/ITShellTool.h>
#include <mfc/CString.h>
#include <ufs/UFSIni.h>
#include <win/kernel.h>

namespace {

// The Windows or system folder, ending with "\".
std::string SystemFolder(UINT (*query)(LPSTR, UINT))
{
    char buffer[MAX_PATH] = "";
    UINT length = query(buffer, MAX_PATH);
    // A length of MAX_PATH or more is the size the query needed, not what it wrote, so the buffer
    // is not used then.
    std::string folder(buffer, length < MAX_PATH ? length : 0);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

bool MakeUninstallPlan(const std::string& uninstaller_path, UninstallPlan& plan, std::string& refusal)
{
    const std::string own_folder = FolderOf(uninstaller_path);
    const std::string own_name = FileNameOf(uninstaller_path);
    const std::string copy = own_folder + "setup.ini";
    ITRegSetup setup;
    try {
        UFSIni store;
        store.SetStoreMode(false);
        store.Open(copy.c_str());
        setup.prog.Serialize(store);
        setup.install.Serialize(store);
    } catch (const Exception&) {
        refusal = "The product description " + copy + " cannot be read.";
        return false;
    }
    // The title must pass as a file name because it also names the Start-menu folder. The values
    // are references; brace initialization keeps a temporary bound to one alive as long as the
    // array.
    const struct {
        const char* what;
        const std::string& value;
    } names[] = {
        {"product name", setup.prog.name},
        {"screen saver file", setup.install.exe},
        {"product title", setup.ProductTitle()},
        {"uninstaller file", own_name},
    };
    for (const auto& name : names) {
        if (!IsPlainName(name.value)) {
            refusal = std::string("The ") + name.what + " \"" + name.value + "\" in " + copy +
                      " is not a plain file name: nothing was removed.";
            return false;
        }
    }

    std::string windows_folder = SystemFolder(&GetWindowsDirectory);
    plan.title = setup.ProductTitle();
    // The installation folder is "Program Files\<Name>\" or, for a folder
    // chosen at installation, any folder named after the product: either
    // way the folder the uninstaller runs from, and the product's own.
    const std::string default_folder = setup.InstallFolder(windows_folder);
    // The final separator is cut off first, or FileNameOf would return an empty name: "D:\Demo\"
    // becomes "D:\Demo", then "Demo".
    const std::string own_folder_name = own_folder.empty() ? "" : FileNameOf(own_folder.substr(0, own_folder.size() - 1));
    if (!SamePath(own_folder, default_folder) &&
        CString(own_folder_name.c_str()).CompareNoCase(setup.prog.name.c_str()) != 0) {
        refusal = "The uninstaller runs from " + own_folder + ", not from the installation folder " +
                  default_folder + ": nothing was removed.";
        return false;
    }
    plan.install_folder = own_folder;
    // Uses the name the program runs under; the removal compares this path with the registry
    // entry's command.
    plan.uninstaller = plan.install_folder + own_name;
    plan.system_saver = SystemFolder(&GetSystemDirectory) + setup.install.exe;
    auto shortcut = [](const std::string& folder, const std::string& target) {
        return PlannedShortCut{ITShellTool::LinkFilePath(folder.c_str(), target.c_str()), target};
    };
    // Without a desktop folder the installation wrote its desktop shortcut
    // into the setup program's own folder, which is gone by now.
    std::string desktop = ITShellTool::DesktopFolder();
    if (!desktop.empty())
        plan.shortcuts.push_back(shortcut(desktop, plan.system_saver));
    plan.programs_folder = ITShellTool::ProgramsFolderPath(plan.title.c_str());
    // Entries are appended without clearing the list, so the caller has to pass a fresh plan.
    plan.shortcuts.push_back(shortcut(plan.programs_folder, plan.system_saver));
    plan.shortcuts.push_back(shortcut(plan.programs_folder, plan.uninstaller));
    plan.uninstall_key = setup.UninstallKey();
    return true;
}
