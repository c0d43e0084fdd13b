// Start-up of the controls module: registers the "EDIT" window class,
// installs the standard scroll bars into the window core and makes the
// layer's dialog the presenter of the standard message box. Call once at
// program start-up, before the first window is created; further calls do
// nothing.
#pragma once

namespace platform {

void InitControls();

} // namespace platform
