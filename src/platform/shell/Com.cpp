// Thread initialisation of the component object model and the class
// factory of the one class served here, the shell link object.
#include "ShellLink.h"

#include <win/objbase.h>
#include <win/shobjidl.h>

#include <cstdio>

namespace {

struct Apartment {
    int count = 0;
    DWORD model = 0;
};
thread_local Apartment apartment;

constexpr DWORD kKnownFlags = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE | COINIT_SPEED_OVER_MEMORY;

} // namespace

HRESULT CoInitialize(LPVOID pvReserved)
{
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit)
{
    if (pvReserved)
        return E_INVALIDARG;
    if (dwCoInit & ~kKnownFlags) {
        std::fprintf(stderr, "shell: CoInitializeEx flags 0x%x are not supported\n", static_cast<unsigned>(dwCoInit));
        return E_INVALIDARG;
    }
    DWORD model = dwCoInit & COINIT_APARTMENTTHREADED;
    if (apartment.count > 0) {
        if (apartment.model != model)
            return RPC_E_CHANGED_MODE;
        ++apartment.count;
        return S_FALSE;
    }
    apartment.count = 1;
    apartment.model = model;
    return S_OK;
}

void CoUninitialize()
{
    if (apartment.count > 0)
        --apartment.count;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (apartment.count == 0)
        return CO_E_NOTINITIALIZED;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    if (!IsEqualCLSID(rclsid, CLSID_ShellLink) || !(dwClsContext & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    IUnknown* object = platform::shell::CreateShellLink();
    if (!object)
        return E_OUTOFMEMORY;
    HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}
