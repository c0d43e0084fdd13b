// BSTR strings, variants and byte vectors. A BSTR is the address just after
// a 4-byte count of its bytes; the units end with a zero that the count
// leaves out.
#include <platform/report.h>
#include <win/oleauto.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t kPrefix = sizeof(std::uint32_t);
// Far below what the 32-bit byte count can hold.
constexpr UINT kMaxUnits = 0x3FFFFFF0u;

} // namespace

BSTR SysAllocStringLen(const OLECHAR* pch, UINT ui)
{
    if (ui > kMaxUnits)
        return nullptr;
    void* block = std::malloc(kPrefix + (static_cast<size_t>(ui) + 1) * sizeof(OLECHAR));
    if (!block)
        return nullptr;
    const std::uint32_t bytes = ui * static_cast<std::uint32_t>(sizeof(OLECHAR));
    std::memcpy(block, &bytes, kPrefix);
    auto* units = reinterpret_cast<OLECHAR*>(static_cast<char*>(block) + kPrefix);
    if (pch)
        std::memcpy(units, pch, static_cast<size_t>(ui) * sizeof(OLECHAR));
    else
        std::memset(units, 0, static_cast<size_t>(ui) * sizeof(OLECHAR));
    units[ui] = 0;
    return units;
}

BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    UINT n = 0;
    while (psz[n] && n <= kMaxUnits)
        ++n;
    return SysAllocStringLen(psz, n);
}

void SysFreeString(BSTR bstrString)
{
    if (bstrString)
        std::free(reinterpret_cast<char*>(bstrString) - kPrefix);
}

UINT SysStringLen(BSTR pbstr)
{
    if (!pbstr)
        return 0;
    std::uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<char*>(pbstr) - kPrefix, kPrefix);
    return bytes / sizeof(OLECHAR);
}

void VariantInit(VARIANTARG* pvarg)
{
    if (!pvarg)
        return;
    std::memset(pvarg, 0, sizeof *pvarg);
    pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    HRESULT result = S_OK;
    if (!(pvarg->vt & VT_BYREF)) {
        if (pvarg->vt & VT_ARRAY)
            result = SafeArrayDestroy(pvarg->parray);
        else if (pvarg->vt == VT_BSTR)
            SysFreeString(pvarg->bstrVal);
        else if ((pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) && pvarg->punkVal)
            pvarg->punkVal->Release();
    }
    VariantInit(pvarg);
    return result;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    if (vt != VT_UI1) {
        platform::Report("shell", "SafeArrayCreateVector: element type %u is not supported", static_cast<unsigned>(vt));
        return nullptr;
    }
    auto* array = new (std::nothrow) SAFEARRAY{};
    if (!array)
        return nullptr;
    array->cDims = 1;
    array->cbElements = 1;
    array->rgsabound[0] = {cElements, lLbound};
    if (cElements > 0) {
        array->pvData = std::calloc(cElements, 1);
        if (!array->pvData) {
            delete array;
            return nullptr;
        }
    }
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    std::free(psa->pvData);
    delete psa;
    return S_OK;
}
