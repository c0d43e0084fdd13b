// MulDiv, the arithmetic helper of the kernel that drawing code uses.
#pragma once

#include <win/types.h>

// nNumber * nNumerator / nDenominator with a 64-bit intermediate, rounded
// half away from zero; -1 when nDenominator is 0 or the result overflows.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
