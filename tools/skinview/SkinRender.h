// The render command of skinview: screenshots of a skin's windows, built by
// the skin engine on the headless display (see Render.cpp for the files).
#pragma once

#include <string>

namespace skinview {

// Renders the skin in the host folder dir into out_dir (created when
// missing) and prints the names of the files written. 0 on success.
int RenderSkin(const std::string& dir, const std::string& out_dir);

// Shows the skin's main window on the display (X11 when DISPLAY is set) until
// it is closed (close button, F10), or for the given number of seconds when
// seconds > 0. 0 on success.
int ShowSkin(const std::string& dir, int seconds);

} // namespace skinview
