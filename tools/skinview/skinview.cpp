// skinview: the skin author's tool.
//
//   skinview lint SKIN_DIR             lists every problem of the skin
//   skinview render SKIN_DIR OUT_DIR   writes screenshots of its windows
//   skinview show SKIN_DIR [SECONDS]   shows its main window on the display
#include "SkinLint.h"
#include "SkinLoadCheck.h"
#include "SkinRender.h"

#include <cli/Cli.h>

#include <mfc/afxwin.h>
#include <platform/controls.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

const char kUsage[] =
    "usage: skinview lint SKIN_DIR\n"
    "       skinview render SKIN_DIR OUT_DIR\n"
    "       skinview show SKIN_DIR [SECONDS]\n"
    "\n"
    "lint    loads every window template of the skin in SKIN_DIR (face.ini with\n"
    "        its FRAME_WND and TAB_WND trees, AttentionBoxMessage.ini and\n"
    "        InfoBoxMessage.ini) and prints each problem as\n"
    "        \"file: group: key: message\"; when it finds nothing, the skin engine\n"
    "        loads the skin and any refusal is a problem. Exit status 1 when\n"
    "        there is any.\n"
    "render  builds the skin's windows off screen and writes PNG screenshots\n"
    "        into OUT_DIR (created when missing): the main window, each group\n"
    "        config of windows that have several, and the message box.\n"
    "show    shows the main window on the display until it is closed (F10), or\n"
    "        for SECONDS.\n"
    "\n"
    "Exit status: 0 success, 1 problems found or rendering failed, 2 bad usage.\n";

int Lint(const std::string& dir)
{
    std::vector<skinview::Finding> findings = skinview::LintSkin(dir);
    // What the checks above let through, the engine may still refuse (a
    // window tree beyond its limits, say): it has the last word.
    if (findings.empty())
        findings = skinview::LoadWithEngine(dir);
    for (const skinview::Finding& finding : findings)
        std::printf("%s\n", finding.Line().c_str());
    std::fflush(stdout);
    if (!findings.empty())
        std::fprintf(stderr, "skinview: %zu problem%s in %s\n", findings.size(), findings.size() == 1 ? "" : "s",
                     dir.c_str());
    return findings.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const cli::Tool tool("skinview", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv))
        return *done;
    if (argc < 2)
        return tool.Usage("no command given");
    const std::string command = argv[1];
    const bool lint = command == "lint" && argc == 3;
    const bool render = command == "render" && argc == 4;
    const bool show = command == "show" && (argc == 3 || argc == 4);
    if (!lint && !render && !show) {
        if (command == "lint" || command == "render" || command == "show")
            return tool.Usage("wrong arguments for " + command);
        return tool.Usage("unknown command '" + command + "'");
    }
    if (std::optional<int> unfit = tool.NeedFolder(argv[2]))
        return *unfit;
    // The edit fields of a skin are standard edit controls and its html
    // windows host the browser control: their classes exist before the
    // first window, as in the setup program.
    platform::InitControls();
    AfxEnableControlContainer();
    if (lint)
        return Lint(argv[2]);
    if (render && std::filesystem::exists(argv[3]) && !std::filesystem::is_directory(argv[3]))
        return tool.Fail(argv[3], "is not a folder");
    const int seconds = show && argc == 4 ? std::atoi(argv[3]) : 0;
    if (show && argc == 4 && seconds <= 0)
        return tool.Usage(std::string("SECONDS must be a positive number, not '") + argv[3] + "'");
    if (render)
        return skinview::RenderSkin(argv[2], argv[3]);
    return skinview::ShowSkin(argv[2], seconds);
}
