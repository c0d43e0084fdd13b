// CLumoListDataString: a data source whose rows are the pieces of a text
// split at one delimiter character (LF unless set). Two delimiters in a
// row give an empty row between them; a delimiter at the very start gives
// no empty row; the text after the last delimiter is a row when it is not
// empty; an empty text gives no rows.
#pragma once

#include <lumo_mfc/CLumoListDataLines.h>

class CLumoListDataString : public CLumoListDataLines {
public:
    explicit CLumoListDataString(char delimiter = '\n') : m_chDelimiter(delimiter) {}

    BOOL Load(const char* source) override;

    char m_chDelimiter;
};
