// Hooks of the window core for the layers above it.
#pragma once

#include <win/types.h>

namespace platform {

// Called for every new window once its handle exists and before it receives
// its first message (WM_GETMINMAXINFO or WM_NCCREATE): the MFC layer attaches
// the CWnd being created here, as its creation hook does on Windows. One
// hook; nullptr removes it.
using WindowCreationHook = void (*)(HWND hwnd);
void SetWindowCreationHook(WindowCreationHook hook);

} // namespace platform
