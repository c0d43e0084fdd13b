// The standard message box as a dialog of the layer, and the presenter that
// the kernel's MessageBox calls.
#pragma once

#include <win/types.h>

#include <string_view>

namespace platform::controls {

// Shows the box modally and returns the button pressed: IDOK, IDCANCEL
// (MB_OKCANCEL), IDYES or IDNO (MB_YESNO). Enter answers the first button,
// Escape the second (Cancel, No) when the box has one, else OK.
int RunMessageBoxDialog(HWND owner, std::string_view text, std::string_view caption, UINT type);

// The presenter: on the headless display it first writes "caption: text" to
// standard error; when LUMO_MSGBOX_ANSWER is "ok" or "yes" (the first
// button), or "cancel" or "no" (the second, else the only one) it answers at
// once, otherwise it shows the dialog.
int PresentMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

// Installs PresentMessageBox as the kernel's message box presenter.
void InstallMessageBoxPresenter();

} // namespace platform::controls
