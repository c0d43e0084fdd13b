// CLumoIni: the reads of the skin's window templates on top of UFSIni:
// strings, lists of strings and integers, points, sizes and rectangles.
// Every value is a value list (see UFSIni::ReadStrings); numbers are read
// like atoi.
//
// Each read returns TRUE on success. A missing key or a value with the wrong
// number of pieces leaves the output untouched and returns FALSE, or throws
// when bThrow is set.
#pragma once

#include <mfc/afx.h>
#include <ufs/UFSIni.h>
#include <win/types.h>

#include <vector>

class CLumoIni : public UFSIni {
public:
    using UFSIni::ReadString;
    using UFSIni::ReadStrings;

    BOOL ReadString(LPCTSTR group, LPCTSTR key, CString& value, BOOL bThrow);
    // Appends the pieces to list.
    BOOL ReadStrings(LPCTSTR group, LPCTSTR key, CStringArray& list, BOOL bThrow);
    // Appends the pieces as integers; needs at least one piece.
    BOOL ReadInts(LPCTSTR group, LPCTSTR key, CUIntArray& list, BOOL bThrow);
    // Exactly two pieces: x, y.
    BOOL ReadPoint(LPCTSTR group, LPCTSTR key, POINT& point, BOOL bThrow);
    // Exactly two pieces: cx, cy.
    BOOL ReadSize(LPCTSTR group, LPCTSTR key, SIZE& size, BOOL bThrow);
    // Exactly four pieces: left, top, right, bottom.
    BOOL ReadRect(LPCTSTR group, LPCTSTR key, RECT& rect, BOOL bThrow);
    // A multiple of four pieces, not zero: each four become a rectangle
    // appended to list.
    BOOL ReadRects(LPCTSTR group, LPCTSTR key, std::vector<RECT>& list, BOOL bThrow);
};
