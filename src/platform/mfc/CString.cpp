/*
 * Implements a text string on top of std::string, held in m_str, with int lengths and -1 for "not
 * found". Null text pointers are treated as empty text, and out-of-range positions are mostly
 * clamped; GetAt and SetAt report them as a fault instead. Callers may write into the storage
 * directly between GetBuffer and ReleaseBuffer, which sets the final length. Letter case and
 * blanks are judged by ASCII rules alone, independent of the locale.
 */
#include <mfc/CString.h>

#include <mfc/detail/Fault.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Bytes outside A to Z, including those above 0x7F, pass through unchanged.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t SafeLength(LPCTSTR psz)
{
    return psz ? std::strlen(psz) : 0;
}

// These three tests share one signature so that TrimLeftIf and TrimRightIf can take any of them;
// arg is the character or set to drop.
bool DropBlank(char c, LPCTSTR) { return IsBlank(c); }
bool DropOne(char c, LPCTSTR arg) { return c == *arg; }
// strchr also finds the terminator of the set, so without the first test a zero character in the
// string would count as a match.
bool DropAnyOf(char c, LPCTSTR arg) { return c != '\0' && std::strchr(arg, c) != nullptr; }

} // namespace

CString::CString(LPCTSTR psz) : m_str(psz ? psz : "") {}

// A null pointer or a length of zero or less leaves the string empty. Otherwise exactly nLength
// characters are read, zeros included.
CString::CString(LPCTSTR pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz)
{
    m_str.assign(psz ? psz : "");
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

TCHAR CString::GetAt(int nIndex) const
{
    // The length itself is out of range: "abc" allows 0 to 2.
    if (nIndex < 0 || nIndex >= GetLength())
        platform::mfc::IndexFault("CString::GetAt", nIndex, GetLength());
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        platform::mfc::IndexFault("CString::SetAt", nIndex, GetLength());
    m_str[static_cast<size_t>(nIndex)] = ch;
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // The string keeps its content; the buffer grows to hold at least the
    // requested length. Bytes beyond the old length are zero, so a caller
    // that writes nothing and releases with -1 gets the old string back.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
    // The pointer holds only until the string is next changed.
    return m_str.data();
}

// Cuts or zero-pads to exactly the given length; a negative length counts as 0.
LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(nNewLength > 0 ? static_cast<size_t>(nNewLength) : 0, '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means "up to the first zero". After GetBuffer(100) and writing "abc", -1
    // gives length 3. The search ends even if all 100 characters were filled, since c_str() is
    // always terminated.
    size_t length = nNewLength < 0 ? std::strlen(m_str.c_str()) : static_cast<size_t>(nNewLength);
    // The string can only shrink here, so a length beyond the buffer cannot add characters.
    if (length > m_str.size())
        length = m_str.size();
    m_str.resize(length);
}

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    if (psz)
        m_str += psz;
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
CString operator+(const CString& a, LPCTSTR b) { return CString(a.m_str + (b ? b : "")); }
CString operator+(LPCTSTR a, const CString& b) { return CString((a ? a : "") + b.m_str); }
CString operator+(const CString& a, TCHAR b) { return CString(a.m_str + b); }
CString operator+(TCHAR a, const CString& b) { return CString(a + b.m_str); }

// Compares bytes up to the first zero character; only the sign of the result has meaning. The
// comparison operators below build on this.
int CString::Compare(LPCTSTR psz) const
{
    return std::strcmp(m_str.c_str(), psz ? psz : "");
}

int CString::CompareNoCase(LPCTSTR psz) const
{
    // Unsigned bytes make characters above 0x7F sort after ASCII whatever the sign of char.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++a, ++b) {
        // Folding to lower case affects the order too: "_" (0x5F) sorts before "A", which is
        // compared as "a" (0x61).
        unsigned char ca = static_cast<unsigned char>(FoldAscii(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(FoldAscii(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

void CString::Format(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    char small[256];
    va_list copy;
    // vsnprintf uses up its argument list, so the measuring pass works on a copy and leaves args
    // for the second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, pszFormat ? pszFormat : "", copy);
    va_end(copy);
    // A formatting error leaves the string empty.
    if (needed < 0) {
        m_str.clear();
        return;
    }
    // The count excludes the terminator, so 255 characters still fit in the 256 bytes and 256 do
    // not.
    if (static_cast<size_t>(needed) < sizeof small) {
        m_str.assign(small, static_cast<size_t>(needed));
        return;
    }
    std::vector<char> big(static_cast<size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), pszFormat, args);
    // The string changes only after formatting is done, so an argument may point into this very
    // string.
    m_str.assign(big.data(), static_cast<size_t>(needed));
}

CString CString::Mid(int nFirst) const
{
    // A start past the end makes the count negative, which the other overload turns into an empty
    // result.
    return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst));
}

CString CString::Mid(int nFirst, int nCount) const
{
    int length = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst >= length)
        return CString();
    // Comparing with the remaining length avoids the overflow that nFirst + nCount could cause.
    // For "hello", Mid(3, 10) is cut to 2 characters and gives "lo".
    if (nCount > length - nFirst)
        nCount = length - nFirst;
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    int length = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > length)
        nCount = length;
    // For "hello", Right(2) becomes Mid(3, 2), which is "lo".
    return Mid(length - nCount, nCount);
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // Unlike the single-character search, a start equal to the length is allowed, because empty
    // text matches there.
    if (nStart > GetLength())
        return -1;
    size_t pos = m_str.find(pszSub ? pszSub : "", static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const
{
    size_t pos = m_str.find_first_of(pszCharSet ? pszCharSet : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(TCHAR ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Counts the leading characters to drop and erases them in one step, so the rest is moved only
// once.
void CString::TrimLeftIf(bool (*drop)(char, LPCTSTR), LPCTSTR arg)
{
    size_t n = 0;
    while (n < m_str.size() && drop(m_str[n], arg))
        ++n;
    m_str.erase(0, n);
}

void CString::TrimRightIf(bool (*drop)(char, LPCTSTR), LPCTSTR arg)
{
    size_t n = m_str.size();
    while (n > 0 && drop(m_str[n - 1], arg))
        --n;
    m_str.resize(n);
}

void CString::TrimLeft() { TrimLeftIf(DropBlank, nullptr); }
// DropOne reads just one character, so the address of the parameter serves without a terminator.
void CString::TrimLeft(TCHAR chTarget) { TrimLeftIf(DropOne, &chTarget); }
void CString::TrimLeft(LPCTSTR pszTargets) { TrimLeftIf(DropAnyOf, pszTargets ? pszTargets : ""); }
void CString::TrimRight() { TrimRightIf(DropBlank, nullptr); }
void CString::TrimRight(TCHAR chTarget) { TrimRightIf(DropOne, &chTarget); }
void CString::TrimRight(LPCTSTR pszTargets) { TrimRightIf(DropAnyOf, pszTargets ? pszTargets : ""); }

void CString::MakeUpper()
{
    for (char& c : m_str)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

void CString::MakeLower()
{
    for (char& c : m_str)
        c = FoldAscii(c);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int count = 0;
    for (char& c : m_str)
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    size_t oldLength = SafeLength(pszOld);
    // Empty search text would match at every position without moving forward, and the loop below
    // would not end.
    if (oldLength == 0)
        return 0;
    std::string replacement(pszNew ? pszNew : "");
    std::string result;
    int count = 0;
    size_t from = 0;
    // Matches do not overlap and inserted text is not searched again: replacing "aa" by "b" in
    // "aaa" gives "ba" and a count of 1.
    for (size_t pos; (pos = m_str.find(pszOld, from)) != std::string::npos; from = pos + oldLength) {
        result.append(m_str, from, pos - from);
        result += replacement;
        ++count;
    }
    if (count > 0) {
        result.append(m_str, from, std::string::npos);
        // m_str stays untouched until this point, so pszOld may point into it during the search.
        m_str.swap(result);
    }
    return count;
}

int CString::Remove(TCHAR ch)
{
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, TCHAR ch)
{
    char text[2] = {ch, '\0'};
    // A zero character would end the text at once, so there is nothing to insert.
    if (ch == '\0')
        return GetLength();
    return Insert(nIndex, text);
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    if (nIndex < 0)
        nIndex = 0;
    // A position past the end appends; the result is the new length.
    if (nIndex > GetLength())
        nIndex = GetLength();
    m_str.insert(static_cast<size_t>(nIndex), psz ? psz : "");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // erase stops at the end of the string by itself: Delete(3, 10) on "hello" leaves "hel" and
    // returns 3.
    if (nCount > 0 && nIndex < GetLength())
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
// Swapping the operands is fine for equality, which does not depend on their order.
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
