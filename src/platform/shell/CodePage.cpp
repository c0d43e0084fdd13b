#include "CodePage.h"

#include <platform/report.h>
#include <win/error.h>
#include <win/stringapiset.h>

#include <cstring>

namespace platform::shell {

std::u16string Utf8ToUtf16(std::string_view text, bool* invalid)
{
    std::u16string out;
    // Enough for any input: one byte gives at most one unit, and a four-byte sequence gives two.
    out.reserve(text.size());
    if (invalid)
        *invalid = false;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        size_t length = 1;
        if (c >= 0x80) {
            // The lead byte gives the sequence length. Continuation bytes (0x80 to 0xBF) and the
            // leads 0xC0 and 0xC1, which could only start overlong forms, get 0 and count as
            // invalid.
            size_t need = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
            // Bytes from 0xF5 up also pass the test for three-byte leads above, so they are taken
            // out here.
            if (c >= 0xF5)
                need = 0;
            bool ok = need != 0 && i + need <= text.size();
            if (ok) {
                // The lead's payload bits come first, then six from each following byte: E2 82 AC
                // goes 0x2, 0x82, 0x20AC.
                cp = need == 2 ? c & 0x1F : need == 3 ? c & 0x0F : c & 0x07;
                for (size_t k = 1; k < need && ok; ++k) {
                    unsigned char n = static_cast<unsigned char>(text[i + k]);
                    ok = (n & 0xC0) == 0x80;
                    cp = (cp << 6) | (n & 0x3F);
                }
                // Overlong forms, surrogates and values past U+10FFFF.
                ok = ok && !(need == 3 && cp < 0x800) && !(need == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                     !(cp >= 0xD800 && cp <= 0xDFFF);
            }
            if (ok) {
                length = need;
            } else {
                // Only the lead byte is replaced and length stays 1, so decoding resumes at the
                // very next byte: C3 28 gives U+00C3 and then "(".
                cp = c;
                if (invalid)
                    *invalid = true;
            }
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate counts only with a low one right behind it, and the pair uses up two
        // units: D83D DE00 becomes U+1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace platform::shell

namespace {

bool KnownCodePage(UINT code_page)
{
    if (code_page == CP_ACP || code_page == CP_OEMCP || code_page == CP_UTF8)
        return true;
    platform::Report("shell", "code page %u is not supported (only UTF-8)", code_page);
    return false;
}

// Copies a converted string into the caller's buffer, Windows style: size 0
// asks for the length; a short buffer fails with ERROR_INSUFFICIENT_BUFFER.
template <typename Char>
int Deliver(const std::basic_string<Char>& converted, Char* buffer, int capacity)
{
    // The length includes a terminating zero only if the input did; none is added here. A text
    // that fills the buffer exactly is therefore accepted.
    int length = static_cast<int>(converted.size());
    if (capacity == 0)
        return length;
    if (length > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, converted.data(), converted.size() * sizeof(Char));
    return length;
}

} // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar)
{
    // MB_PRECOMPOSED is accepted but changes nothing. The code page is tested after the pointers
    // and sizes, so its message appears only when those are in order.
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr) || !KnownCodePage(CodePage) ||
        (dwFlags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS | MB_PRECOMPOSED))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminating zero is converted as well, so "abc" gives 4 units.
    size_t length = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    bool invalid = false;
    std::u16string converted = platform::shell::Utf8ToUtf16(std::string_view(lpMultiByteStr, length), &invalid);
    // Without MB_ERR_INVALID_CHARS invalid bytes are no error, and their substitutes are
    // delivered.
    if (invalid && (dwFlags & MB_ERR_INVALID_CHARS)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(converted, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
    // The default character arguments must both be NULL, as Windows demands for UTF-8.
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr) || !KnownCodePage(CodePage) || dwFlags != 0 || lpDefaultChar ||
        lpUsedDefaultChar) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t length = cchWideChar == -1 ? std::char_traits<char16_t>::length(lpWideCharStr) + 1
                                      : static_cast<size_t>(cchWideChar);
    std::string converted = platform::shell::Utf16ToUtf8(std::u16string_view(lpWideCharStr, length));
    return Deliver(converted, lpMultiByteStr, cbMultiByte);
}
