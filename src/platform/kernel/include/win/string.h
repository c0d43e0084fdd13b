// Small arithmetic and string helpers of the kernel.
#pragma once

#include <win/types.h>

// nNumber * nNumerator / nDenominator with a 64-bit intermediate, rounded
// half away from zero; -1 when nDenominator is 0 or the result overflows.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

int lstrlen(LPCSTR lpString);
// Copies at most iMaxLength - 1 characters and always terminates.
LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
