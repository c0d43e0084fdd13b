#include <lumo_mfc/CLumoIni.h>

#include <base/Exception.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A key that is missing, or whose value has the wrong number of pieces:
// raised with bThrow, else FALSE.
BOOL Refuse(BOOL bThrow)
{
    if (bThrow)
        LUMO_THROW(EK_INTERNAL, nullptr);
    return FALSE;
}

// The rectangle of four numbers from index first on (left, top, right,
// bottom); the numbers were read as unsigned, so negative edges come back.
RECT RectAt(const CUIntArray& numbers, INT_PTR first)
{
    return RECT{static_cast<LONG>(numbers[first]), static_cast<LONG>(numbers[first + 1]),
                static_cast<LONG>(numbers[first + 2]), static_cast<LONG>(numbers[first + 3])};
}

} // namespace

BOOL CLumoIni::ReadString(LPCTSTR group, LPCTSTR key, CString& value, BOOL bThrow)
{
    std::string text;
    if (!UFSIni::ReadString(group, key, text, bThrow != FALSE))
        return FALSE;
    value = text.c_str();
    return TRUE;
}

BOOL CLumoIni::ReadStrings(LPCTSTR group, LPCTSTR key, CStringArray& list, BOOL bThrow)
{
    std::vector<std::string> pieces;
    if (!UFSIni::ReadStrings(group, key, pieces, bThrow != FALSE))
        return FALSE;
    for (const std::string& piece : pieces)
        list.Add(piece.c_str());
    return TRUE;
}

BOOL CLumoIni::ReadInts(LPCTSTR group, LPCTSTR key, CUIntArray& list, BOOL bThrow)
{
    try {
        std::vector<std::string> pieces;
        // A key that is there but holds no piece is a wrong count.
        if (!UFSIni::ReadStrings(group, key, pieces, bThrow != FALSE))
            return Refuse(bThrow);
        for (const std::string& piece : pieces)
            list.Add(static_cast<UINT>(std::atoi(piece.c_str())));
        return TRUE;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "CLumoIni::ReadPoint failed")
}

BOOL CLumoIni::ReadPoint(LPCTSTR group, LPCTSTR key, POINT& point, BOOL bThrow)
{
    try {
        std::vector<std::string> pieces;
        bool found = UFSIni::ReadStrings(group, key, pieces, bThrow != FALSE);
        if (found && pieces.size() == 2) {
            point.x = std::atoi(pieces[0].c_str());
            point.y = std::atoi(pieces[1].c_str());
            return TRUE;
        }
        return Refuse(bThrow);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "CLumoIni::ReadPoint failed")
}

BOOL CLumoIni::ReadSize(LPCTSTR group, LPCTSTR key, SIZE& size, BOOL bThrow)
{
    try {
        POINT point;
        if (!ReadPoint(group, key, point, bThrow))
            return FALSE;
        size.cx = point.x;
        size.cy = point.y;
        return TRUE;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "CLumoIni::ReadSize failed")
}

BOOL CLumoIni::ReadRect(LPCTSTR group, LPCTSTR key, RECT& rect, BOOL bThrow)
{
    try {
        CUIntArray numbers;
        bool found = ReadInts(group, key, numbers, bThrow);
        if (found && numbers.GetSize() == 4) {
            rect = RectAt(numbers, 0);
            return TRUE;
        }
        return Refuse(bThrow);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "CLumoIni::ReadRect failed")
}

BOOL CLumoIni::ReadRects(LPCTSTR group, LPCTSTR key, std::vector<RECT>& list, BOOL bThrow)
{
    try {
        CUIntArray numbers;
        bool found = ReadInts(group, key, numbers, bThrow);
        if (found && numbers.GetSize() % 4 == 0) {
            for (INT_PTR i = 0; i < numbers.GetSize(); i += 4)
                list.push_back(RectAt(numbers, i));
            return TRUE;
        }
        return Refuse(bThrow);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "CLumoIni::ReadRects failed")
}
