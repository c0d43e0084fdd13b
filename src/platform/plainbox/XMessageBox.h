// A message box on the X display: a caption band, the text and its push
// buttons, drawn with the X server's own font.
#pragma once

#include <platform/xlib.h>
#include <win/types.h>

#include <string>
#include <string_view>

namespace platform::plainbox {

struct XBoxResult {
    bool shown = false;  // false: no display could be opened, `error` says why
    int answer = 0;      // IDOK or IDCANCEL
    std::string error;
};

// Shows the box on the display that DISPLAY names and waits until a button
// is pressed (Enter: the first; Escape or closing the window: Cancel when
// the box has one, else OK).
XBoxResult ShowXMessageBox(const xlib::Library& x, std::string_view text, std::string_view caption, bool has_cancel);

} // namespace platform::plainbox
