// skinview: the skin author's tool.
//
//   skinview lint SKIN_DIR             lists every problem of the skin
//   skinview render SKIN_DIR OUT_DIR   writes screenshots of its windows
//   skinview show SKIN_DIR [SECONDS]   shows its main window on the display
#include "SkinLint.h"
#include "SkinRender.h"

#include <mfc/afxwin.h>
#include <platform/controls.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    "        \"file: group: key: message\". Exit status 1 when there is any.\n"
    "render  builds the skin's windows off screen and writes PNG screenshots\n"
    "        into OUT_DIR (created when missing): the main window, each group\n"
    "        config of windows that have several, and the message box.\n"
    "show    shows the main window on the display until it is closed (F10), or\n"
    "        for SECONDS.\n"
    "\n"
    "Exit status: 0 success, 1 problems found or rendering failed, 2 bad usage.\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int Lint(const std::string& dir)
{
    std::vector<skinview::Finding> findings = skinview::LintSkin(dir);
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
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "lint") == 0)
        return Lint(argv[2]);
    // The edit fields of a skin are standard edit controls and its html
    // windows host the browser control: their classes exist before the
    // first window, as in the setup program.
    platform::InitControls();
    AfxEnableControlContainer();
    if (argc == 4 && std::strcmp(argv[1], "render") == 0)
        return skinview::RenderSkin(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "show") == 0) {
        const int seconds = argc == 4 ? std::atoi(argv[3]) : 0;
        if (argc == 4 && seconds <= 0) {
            std::fprintf(stderr, "skinview: SECONDS must be a positive number, not '%s'\n", argv[3]);
            return 2;
        }
        return skinview::ShowSkin(argv[2], seconds);
    }
    if (argc >= 2 && std::strcmp(argv[1], "lint") != 0 && std::strcmp(argv[1], "render") != 0 &&
        std::strcmp(argv[1], "show") != 0)
        std::fprintf(stderr, "skinview: unknown command '%s'\n", argv[1]);
    return Usage();
}
