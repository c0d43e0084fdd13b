// The skin checker of skinview: reads a skin folder through the INI layer the
// way the skin engine reads it and lists every problem that would make the
// engine fail to build a window, build a different one than the author meant,
// or draw from outside its tables.
//
// Checked: the face bitmap (present, and a file the engine's loader takes);
// the resource tables (an entry that ends a table while later entries exist,
// numbers that point outside the colour, font, align, icon, pen and style
// tables); every template reachable from FRAME_WND and TAB_WND of the main
// file and from FRAME_WND of each message-box file: a missing or unknown
// wnd_type or one the engine does not build yet, every key of the window's
// type by its entry in the engine's key tables (needed and missing, the
// wrong number of pieces, a value outside its range, a number outside the
// table or list it points into, a word the engine does not know), a child
// template that does not exist, group configs outside their lists, faces
// outside the bitmap, edge-placed children of rows, and templates that
// contain themselves.
#pragma once

#include <string>
#include <vector>

namespace skinview {

struct Finding {
    std::string file;  // file name inside the skin folder
    std::string group; // template or resource group, "-" for the file itself
    std::string key;   // "-" when no single key is at fault
    std::string message;

    // "file: group: key: message"
    std::string Line() const { return file + ": " + group + ": " + key + ": " + message; }
};

// The files a skin folder must hold besides its resources.
inline constexpr const char* kMainTemplateFile = "face.ini";
inline constexpr const char* kBoxTemplateFiles[] = {"AttentionBoxMessage.ini", "InfoBoxMessage.ini"};

// Checks the skin in the host folder skin_dir. The INI layer's own
// diagnostics (duplicate keys, unreadable includes) still go to standard
// error as the engine would see them.
std::vector<Finding> LintSkin(const std::string& skin_dir);

} // namespace skinview
