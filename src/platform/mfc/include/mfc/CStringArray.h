// CStringArray: an array of strings (CString), for lists of texts read from templates.
#pragma once

#include <mfc/CString.h>
#include <mfc/detail/SimpleArray.h>

class CStringArray : public platform::mfc::SimpleArray<CString, const CString&> {
};
