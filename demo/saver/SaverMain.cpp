// Aurora, the demo product's screen saver: see SaverCommandLine.h for its
// command line and docs/demo-product.md for what it shows.
#include "AuroraSettings.h"
#include "AuroraView.h"
#include "SaverCommandLine.h"
#include "SettingsBox.h"

#include <platform/command_line.h>
#include <platform/controls.h>
#include <win/kernel.h>
#include <win/user.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int RunMessageLoop()
{
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

// Shows one window kind until it closes.
template <typename Window>
int Show(Window& window)
{
    if (!window.Create()) {
        std::fprintf(stderr, "Aurora: cannot create its window\n");
        return 1;
    }
    return RunMessageLoop();
}

} // namespace

int main()
{
    platform::InitControls();
    std::vector<std::string> args = platform::SplitCommandLine(GetCommandLine());
    if (!args.empty())
        args.erase(args.begin());
    SaverCommand command = ParseSaverCommandLine(args);
    AuroraSettings settings = AuroraSettings::Load();
    switch (command.mode) {
    case SaverMode::FullScreen: {
        AuroraView view(AuroraViewKind::FullScreen, settings);
        return Show(view);
    }
    case SaverMode::Preview: {
        // Window handles belong to the process that made them, so the
        // handle of another program's window names nothing here: the
        // preview is a small window of its own.
        AuroraView view(AuroraViewKind::Preview, settings);
        return Show(view);
    }
    case SaverMode::Settings: break;
    }
    SettingsBox box(settings);
    return Show(box);
}
