// CLumoListDataFile: a data source whose rows are the lines of a text
// file. A line ends at CR or LF, a CR-LF pair ending one line; an empty
// line counts as a row only when a CR-LF pair ends it; a last line without
// a line end is not read. A NUL byte in a line is shown as the replacement
// character U+FFFD; other bytes are kept as they are (the text drawing
// shows a byte that is not UTF-8 as its Latin-1 character).
#pragma once

#include <lumo_mfc/CLumoListDataLines.h>

#include <string>

class CLumoListDataFile : public CLumoListDataLines {
public:
    // source: the file's path. FALSE when the file cannot be opened or read,
    // or is larger than 16 MiB (with a report line).
    BOOL Load(const char* source) override;

private:
    // Splits the bytes of the file into rows by the rule above.
    void Split(const std::string& bytes);
};
