// CPtrArray: an array of untyped pointers that it does not own.
#pragma once

#include <mfc/detail/SimpleArray.h>

class CPtrArray : public platform::mfc::SimpleArray<void*, void*> {
};
