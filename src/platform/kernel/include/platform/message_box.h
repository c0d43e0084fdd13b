// The presentation seam of the standard message box and its transcript.
//
// Until a window system presents boxes, MessageBox reports caption and text
// on standard error and answers IDOK. The window module replaces that with its
// own presenter; the transcript is written either way.
//
// Transcript: when LUMO_MSGBOX_TRANSCRIPT names a host file, every box
// appends one line "MessageBox<TAB>0x<type, 8 hex digits><TAB><caption><TAB>
// <text><LF>", where caption and text escape "\" as "\\", line feed as "\n",
// carriage return as "\r" and tab as "\t". A line is written with one append,
// so boxes of several processes never mix.
#pragma once

#include <functional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <win/types.h>

namespace platform {

// Shows the box and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
using MessageBoxPresenter =
    std::function<int(HWND owner, std::string_view text, std::string_view caption, UINT type)>;

// Replaces the presentation; an empty function restores the default one.
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// The answer that LUMO_MSGBOX_ANSWER gives a box of this type without
// showing it: IDOK for "ok", IDCANCEL for "cancel" (IDOK when the box has no
// Cancel button), 0 when the variable is unset or empty. Any other value is
// reported on standard error under `module` (the presenter's module) and
// gives 0, so the box is shown.
int PresetMessageBoxAnswer(UINT type, const char* module);

struct MessageBoxRecord {
    UINT type = 0;
    std::string caption;
    std::string text;
};

// Reads a transcript file; lines that are not records are skipped.
std::vector<MessageBoxRecord> ReadMessageBoxTranscript(const std::filesystem::path& file);

} // namespace platform
