// The demo product's uninstaller, "Uninstall.exe" in the installation
// folder: it removes what the installation wrote (see Uninstaller.h).
//
//   Uninstall.exe       asks before it removes anything and shows what it
//                       removed in a message box
//   Uninstall.exe /S    silent: no boxes; what it removed on standard
//                       output, what failed on standard error
//
// Exit code: 0 when everything went, 1 when something could not be removed
// or the uninstaller refused to start, 2 when the user said no.
#include "UninstallPlan.h"
#include "Uninstaller.h"

#include <platform/command_line.h>
#include <platform/controls.h>
#include <win/kernel.h>
#include <win/msgbox.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRemoved = 0;
constexpr int kFailed = 1;
constexpr int kDeclined = 2;

bool IsSilentSwitch(const std::string& arg)
{
    return arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') && (arg[1] == 'S' || arg[1] == 's');
}

std::string ModulePath()
{
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : 0);
}

// Tells the user why nothing was done: a box, or standard error when silent.
int Refuse(bool silent, const std::string& caption, const std::string& text)
{
    if (silent)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    return kFailed;
}

std::string Lines(const char* heading, const std::vector<std::string>& items)
{
    std::string text;
    if (items.empty())
        return text;
    text = std::string("\n\n") + heading;
    for (const std::string& item : items)
        text += "\n" + item;
    return text;
}

} // namespace

int main()
{
    platform::InitControls();
    std::vector<std::string> args = platform::SplitCommandLine(GetCommandLine());
    bool silent = false;
    std::string unknown;
    for (size_t i = 1; i < args.size(); ++i) {
        if (IsSilentSwitch(args[i]))
            silent = true;
        else if (unknown.empty())
            unknown = args[i];
    }
    if (!unknown.empty())
        return Refuse(silent, "Uninstall", "Unknown option " + unknown + " (the only option is /S, silent).");

    UninstallPlan plan;
    std::string refusal;
    if (!MakeUninstallPlan(ModulePath(), plan, refusal))
        return Refuse(silent, "Uninstall", refusal);
    const std::string caption = "Uninstall " + plan.title;
    if (!silent &&
        MessageBox(nullptr, ("Remove " + plan.title + " and all of its components from this computer?").c_str(),
                   caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return kDeclined;

    // Out of the installation folder before it goes.
    char windows_folder[MAX_PATH] = "";
    GetWindowsDirectory(windows_folder, MAX_PATH);
    SetCurrentDirectory(windows_folder);

    UninstallReport report = RemoveInstallation(plan);
    bool removed = report.failures.empty();
    if (silent) {
        for (const std::string& item : report.removed)
            std::printf("removed %s\n", item.c_str());
        for (const std::string& item : report.kept)
            std::printf("kept %s\n", item.c_str());
        for (const std::string& failure : report.failures)
            std::fprintf(stderr, "%s\n", failure.c_str());
    } else {
        std::string text = removed ? plan.title + " was removed from this computer."
                                   : plan.title + " could not be removed completely.";
        text += Lines("Removed:", report.removed) + Lines("Left in place:", report.kept) +
                Lines("Problems:", report.failures);
        MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | (removed ? MB_ICONINFORMATION : MB_ICONERROR));
    }
    return removed ? kRemoved : kFailed;
}
