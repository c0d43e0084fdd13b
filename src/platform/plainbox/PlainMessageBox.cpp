/*
 * Shows a message box through Xlib, or only reports its text when no display is wanted.
 * InitPlainMessageBox registers the presenter, which takes a preset answer if there is one and
 * opens a window otherwise. If Xlib does not load or the box cannot be shown, the reason and the
 * text are reported and the answer is IDOK.
 */
#include <platform/plain_box.h>

#include "XMessageBox.h"

#include <platform/message_box.h>
#include <platform/report.h>
#include <platform/xlib.h>
#include <win/msgbox.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {
namespace {

constexpr UINT kButtonMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;

// A display is wanted as the window system would choose one: LUMO_BACKEND
// "headless" never opens one, "x11" always tries, and by default one is
// tried when DISPLAY is set.
bool DisplayWanted()
{
    const char* backend = std::getenv("LUMO_BACKEND");
    // An unset variable gives null, from which a string_view must not be built.
    std::string_view choice = backend ? backend : "";
    if (choice == "headless")
        return false;
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    return choice == "x11" || (display && *display);
}

void ReportBox(std::string_view text, std::string_view caption)
{
    platform::Report("plainbox", "message box \"%.*s\": %.*s", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
}

int PresentPlainBox(HWND, std::string_view text, std::string_view caption, UINT type)
{
    UINT buttons = type & kButtonMask;
    if (buttons != MB_OK && buttons != MB_OKCANCEL)
        platform::Report("plainbox", "MessageBox: button set 0x%x is not supported; showing OK", buttons);
    // For type 0x00040031 the masks take 0x1 and 0x30, so 0x00040000 is reported.
    if (type & ~(kButtonMask | kIconMask))
        platform::Report("plainbox", "MessageBox: flags 0x%08x are not supported and ignored",
                         type & ~(kButtonMask | kIconMask));

    const bool wanted = DisplayWanted();
    // Reported before the preset lookup, so the text is on record even when a preset answers.
    if (!wanted)
        ReportBox(text, caption);
    // Zero means no preset answer.
    if (int answer = PresetMessageBoxAnswer(type, "plainbox"))
        return answer;
    if (!wanted)
        return IDOK;

    const xlib::Library* x = xlib::Load();
    if (!x) {
        platform::Report("plainbox", "cannot load Xlib (%s)", xlib::LoadError().c_str());
        ReportBox(text, caption);
        return IDOK;
    }
    plainbox::XBoxResult shown = plainbox::ShowXMessageBox(*x, text, caption, buttons == MB_OKCANCEL);
    if (!shown.shown) {
        platform::Report("plainbox", "%s", shown.error.c_str());
        ReportBox(text, caption);
        return IDOK;
    }
    return shown.answer;
}

} // namespace

void InitPlainMessageBox()
{
    SetMessageBoxPresenter(&PresentPlainBox);
}

} // namespace platform
