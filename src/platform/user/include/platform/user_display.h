// What the window system shows its windows on, for the layers above it.
#pragma once

namespace platform {

// True when the windows are on a display that a person sees and works
// (x11); false on the headless display, where nothing is seen and input
// comes only from tests.
bool DisplayIsInteractive();

} // namespace platform
