// CUIntArray: an array of unsigned integers.
#pragma once

#include <mfc/detail/SimpleArray.h>

class CUIntArray : public platform::mfc::SimpleArray<UINT, UINT> {
};
