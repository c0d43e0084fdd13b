// Thread initialisation of the component object model and the class
// factory of the one class served here, the shell link object.
#include "ShellLink.h"

#include <win/objbase.h>
#include <win/shobjidl.h>

namespace {

// How often the thread initialised COM and has not yet undone it.
thread_local int initialised = 0;

} // namespace

HRESULT CoInitialize(LPVOID pvReserved)
{
    if (pvReserved)
        return E_INVALIDARG;
    return initialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (initialised > 0)
        --initialised;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (initialised == 0)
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
