// The list boxes' data sources: the input's first byte is the delimiter of
// the text source, the rest is both the text and the file's bytes.
#include "FuzzSupport.h"

#include <lumo_mfc/CLumoListDataFile.h>
#include <lumo_mfc/CLumoListDataString.h>

namespace {

void ReadEveryRow(CLumoListData& data)
{
    for (int i = -1; i <= data.GetRowCount(); ++i) {
        CLumoListRow row = data.GetRow(i);
        row.nState = LUMO_ROW_SELECTED;
        data.StoreRow(row, i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(lumo::fuzz::Bytes(data + 1, size - 1));
    CLumoListDataString string_source{static_cast<char>(data[0])};
    string_source.Load(text.c_str());
    ReadEveryRow(string_source);

    const std::filesystem::path scratch = lumo::fuzz::FreshScratch();
    lumo::fuzz::WriteFiles(scratch, {{"rows.txt", text}});
    CLumoListDataFile file_source;
    file_source.Load(lumo::fuzz::Windows(scratch / "rows.txt").c_str());
    ReadEveryRow(file_source);
    return 0;
}
