// Fonts and text. Text bytes are UTF-8; a byte that does not start a valid
// sequence stands for the Latin-1 character of its value.
#pragma once

#include <win/gdi_defs.h>

HFONT WINAPI CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                        DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                        DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
HFONT WINAPI CreateFontIndirect(const LOGFONT* lplf);
int WINAPI AddFontResource(LPCSTR lpFileName);
int WINAPI EnumFontFamiliesEx(HDC hdc, LPLOGFONT lpLogfont, FONTENUMPROC lpProc, LPARAM lParam, DWORD dwFlags);

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
BOOL WINAPI GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
int WINAPI GetTextFace(HDC hdc, int c, LPSTR lpName);
BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                       const INT* lpDx);
BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c);
int WINAPI DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
