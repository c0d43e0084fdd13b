// CString: the MFC string class as the programs use it. A CString owns a
// zero-terminated byte string of the system code page; lengths and indexes
// count bytes. Index arguments out of range are clipped the way MFC clips
// them (Mid, Left, Right, Find with a start index); element access outside
// the string is a programming fault and stops the program with a message.
#pragma once

#include <win/types.h>

#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    CString(LPCTSTR psz);
    CString(LPCTSTR pch, int nLength);
    CString(TCHAR ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    operator LPCTSTR() const { return m_str.c_str(); }

    TCHAR GetAt(int nIndex) const;
    void SetAt(int nIndex, TCHAR ch);
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }

    // A writable buffer of at least nMinBufLength bytes plus the terminator.
    // ReleaseBuffer(-1) takes the length up to the first zero byte.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    CString& operator+=(const CString& s);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(TCHAR ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, TCHAR b);
    friend CString operator+(TCHAR a, const CString& b);

    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;

    // printf-style formatting; the result may have any length.
    void Format(LPCTSTR pszFormat, ...);
    void FormatV(LPCTSTR pszFormat, va_list args);

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    int Find(TCHAR ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int FindOneOf(LPCTSTR pszCharSet) const;
    int ReverseFind(TCHAR ch) const;

    // Trimming without an argument removes white space (space, TAB, LF, VT,
    // FF, CR); with an argument it removes that character or those characters.
    void TrimLeft();
    void TrimLeft(TCHAR chTarget);
    void TrimLeft(LPCTSTR pszTargets);
    void TrimRight();
    void TrimRight(TCHAR chTarget);
    void TrimRight(LPCTSTR pszTargets);

    // Case mapping touches the ASCII letters only, so multibyte sequences
    // of the code page stay intact.
    void MakeUpper();
    void MakeLower();

    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Remove(TCHAR ch);
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

private:
    explicit CString(std::string s) : m_str(std::move(s)) {}
    void TrimLeftIf(bool (*drop)(char, LPCTSTR), LPCTSTR arg);
    void TrimRightIf(bool (*drop)(char, LPCTSTR), LPCTSTR arg);

    std::string m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
