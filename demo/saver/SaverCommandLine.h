// The screen saver's command line, as the system starts screen savers:
//
//   /s            full screen until the user moves the mouse or presses a key
//   /p <window>   a small preview (the window the preview is drawn into)
//   /c[:<window>] the settings box (the window that owns it)
//   (nothing)     the settings box
//
// Switches begin with "/" or "-", their letter in either case; a window
// handle follows after ":", directly, or as the next argument, in decimal.
// Anything else shows the settings box, as the system does for a switch it
// does not know.
#pragma once

#include <string>
#include <vector>

enum class SaverMode { Settings, FullScreen, Preview };

struct SaverCommand {
    SaverMode mode = SaverMode::Settings;
    unsigned long window = 0; // the handle given, 0 for none
};

// args: the arguments after the program's name.
SaverCommand ParseSaverCommandLine(const std::vector<std::string>& args);
