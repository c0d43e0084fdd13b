/*
 * Keeps each row as one line of text and hands rows out through a single reused record, which
 * stays valid only until the next GetRow call.
 */
#include <lumo_mfc/CLumoListDataLines.h>

CLumoListRow& CLumoListDataLines::GetRow(int i)
{
    m_row.cells.clear();
    m_row.nState = LUMO_ROW_NORMAL;
    if (i >= 0 && i < GetRowCount())
        m_row.cells.push_back(m_lines[static_cast<size_t>(i)]);
    return m_row;
}

// Stores the first cell's text only; the state is not kept, and GetRow reports rows as normal.
void CLumoListDataLines::StoreRow(const CLumoListRow& row, int i)
{
    if (i >= 0 && i < GetRowCount() && !row.cells.empty())
        m_lines[static_cast<size_t>(i)] = row.cells.front();
}

int CLumoListDataLines::GetRowCount() { return static_cast<int>(m_lines.size()); }

CLumoListRow& CLumoListDataLines::GetRowRecord() { return m_row; }
