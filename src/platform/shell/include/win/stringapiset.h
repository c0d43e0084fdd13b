// Conversion between the ANSI code page of this platform, which is UTF-8,
// and UTF-16, as COM strings need it.
#pragma once

#include <win/error.h>
#include <win/types.h>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008
#define MB_PRECOMPOSED 0x00000001

// cbMultiByte -1 converts up to and including the terminating zero.
// cchWideChar 0 returns the size needed. A byte that does not start valid
// UTF-8 becomes the character of the same number (Latin-1), unless
// MB_ERR_INVALID_CHARS asks for failure. Returns 0 on failure with the last
// error set (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER,
// ERROR_NO_UNICODE_TRANSLATION).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);

// The reverse; a lone surrogate becomes U+FFFD. lpDefaultChar and
// lpUsedDefaultChar must be NULL, as Windows requires for UTF-8.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);
