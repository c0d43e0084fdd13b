// CLumoListDataLines: the part that the built-in data sources share: rows
// kept as an array of texts, each row one cell, every row in the normal
// state. Storing a row keeps its first cell's text and drops its state, so
// selecting rows of these sources changes nothing that is shown.
#pragma once

#include <lumo_mfc/CLumoListData.h>

class CLumoListDataLines : public CLumoListData {
public:
    CLumoListRow& GetRow(int i) override;
    void StoreRow(const CLumoListRow& row, int i) override;
    int GetRowCount() override;
    CLumoListRow& GetRowRecord() override;

protected:
    std::vector<CString> m_lines;
    CLumoListRow m_row;
};
