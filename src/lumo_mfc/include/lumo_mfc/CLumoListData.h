// CLumoListData: the rows a list box shows, supplied by a data source
// object. A row record holds one text per column and the row's state;
// lists read rows through GetRow and change a row's state by storing the
// changed record back.
#pragma once

#include <mfc/afx.h>

#include <vector>

// States of a row.
#define LUMO_ROW_NORMAL 1
#define LUMO_ROW_SELECTED 2

struct CLumoListRow {
    std::vector<CString> cells; // one text per column
    int nState = LUMO_ROW_NORMAL;
};

class CLumoListData {
public:
    CLumoListData() = default;
    CLumoListData(const CLumoListData&) = delete;
    CLumoListData& operator=(const CLumoListData&) = delete;

    // Virtual operations, in slot order.
    virtual ~CLumoListData();
    // Row i in the source's row record (GetRowRecord), valid until the next
    // call; a row outside the source is an empty record.
    virtual CLumoListRow& GetRow(int i) = 0;
    // Stores a row record as row i; an index outside the source is ignored.
    virtual void StoreRow(const CLumoListRow& row, int i) = 0;
    virtual int GetRowCount() = 0;
    // The record GetRow fills.
    virtual CLumoListRow& GetRowRecord() = 0;
    // Replaces the rows by those of the source text (a file path or a
    // text, as the class reads it); FALSE leaves no rows.
    virtual BOOL Load(const char* source) = 0;
};
