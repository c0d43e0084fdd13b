/*
 * Carries out an UninstallPlan step by step, each step filing its outcome in one shared
 * UninstallReport as removed, kept or failed. What is already missing is passed over without an
 * entry, so a removal can be repeated after a partial one. The order matters: shortcuts go before
 * the folder that holds them, and the registry step comes last because it reads the failures that
 * the earlier steps gathered.
 */
#include "Uninstaller.h"

#include "PathNames.h"

#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <ufs/Folders.h>
#include <win/kernel.h>
#include <win/registry.h>

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& path, UninstallReport& report)
{
    if (!Exists(path))
        return;
    if (DeleteFile(path.c_str()))
        report.removed.push_back(path);
    else
        report.failures.push_back(path + " could not be removed.");
}

// A shortcut goes only when it still points at what the installation's
// pointed at; one that the user made or changed stays.
void RemoveShortCut(const PlannedShortCut& planned, UninstallReport& report)
{
    if (!Exists(planned.link))
        return;
    ITShortCut shortcut;
    // A link that cannot be read is treated like one that points elsewhere: it stays and is
    // reported as kept.
    if (!ITShellTool::ReadShortCutLinkFile(planned.link.c_str(), shortcut) ||
        !SamePath(shortcut.target, planned.target)) {
        report.kept.push_back(planned.link + " (it does not point to " + planned.target + ")");
        return;
    }
    RemoveFile(planned.link, report);
}

void RemoveStartMenuFolder(const UninstallPlan& plan, UninstallReport& report)
{
    if (!FolderExists(plan.programs_folder.c_str()))
        return;
    // A folder that stays is filed under kept, not failures, so it does not hold back the
    // uninstall entry.
    if (RemoveFolder(plan.programs_folder.c_str()))
        report.removed.push_back(plan.programs_folder);
    else
        report.kept.push_back(plan.programs_folder + " (it holds other files)");
}

void RemoveInstallFolder(const UninstallPlan& plan, UninstallReport& report)
{
    if (!FolderExists(plan.install_folder.c_str()))
        return;
    // The folder's presence afterwards decides the outcome; a tree that went only in part counts
    // as a failure.
    RemoveFolderTree(plan.install_folder.c_str());
    if (FolderExists(plan.install_folder.c_str()))
        report.failures.push_back(plan.install_folder + " could not be removed completely.");
    else
        report.removed.push_back(plan.install_folder);
}

// The entry goes last, and only when all else went, so that a removal
// that failed can be started again from the list of installed programs.
void RemoveUninstallEntry(const UninstallPlan& plan, UninstallReport& report)
{
    std::string command;
    if (!GetRegString(HKEY_LOCAL_MACHINE, plan.uninstall_key.c_str(), "UninstallString", command))
        return;
    const std::string entry = "HKEY_LOCAL_MACHINE\\" + plan.uninstall_key;
    // The command may be stored in quotes, which are not part of the path. The size test keeps a
    // lone quote from counting as both ends.
    if (command.size() >= 2 && command.front() == '"' && command.back() == '"')
        command = command.substr(1, command.size() - 2);
    if (!SamePath(command, plan.uninstaller)) {
        report.kept.push_back(entry + " (it names another uninstaller, " + command + ")");
        return;
    }
    // Only failures count here; shortcuts or folders left on purpose do not keep the entry.
    if (!report.failures.empty()) {
        report.kept.push_back(entry + " (so that the removal can be repeated)");
        return;
    }
    if (RegDeleteKey(HKEY_LOCAL_MACHINE, plan.uninstall_key.c_str()) == ERROR_SUCCESS)
        report.removed.push_back(entry);
    else
        report.failures.push_back(entry + " could not be removed.");
}

} // namespace

UninstallReport RemoveInstallation(const UninstallPlan& plan)
{
    UninstallReport report;
    for (const PlannedShortCut& shortcut : plan.shortcuts)
        RemoveShortCut(shortcut, report);
    RemoveStartMenuFolder(plan, report);
    RemoveFile(plan.system_saver, report);
    RemoveInstallFolder(plan, report);
    RemoveUninstallEntry(plan, report);
    return report;
}
