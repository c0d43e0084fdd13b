// The automation helpers: BSTR strings (a length-prefixed UTF-16 string that
// the callee frees with SysFreeString), variants and one-dimensional safe
// arrays of bytes.
#pragma once

#include <win/oaidl.h>

// A new string holding psz up to its terminator, or ui units of pch (a
// null pch gives ui units of zeros); NULL for a null psz or out of memory.
BSTR SysAllocString(const OLECHAR* psz);
BSTR SysAllocStringLen(const OLECHAR* pch, UINT ui);
// NULL does nothing.
void SysFreeString(BSTR bstrString);
// The length in UTF-16 units; 0 for NULL.
UINT SysStringLen(BSTR pbstr);

void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (a string, an interface reference, an array)
// and makes it VT_EMPTY. A VT_BYREF variant owns nothing.
HRESULT VariantClear(VARIANTARG* pvarg);

// A vector of cElements zeroed elements of type vt, indexed from lLbound;
// only VT_UI1 elements are offered (others are reported and refused).
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
