// The controls a window can host, by class: the web browser control.
#include <platform/control_host.h>

#include "BrowserControl.h"

#include <win/objbase.h>

namespace platform {

void InitHostedControls() { controls::BrowserControl::RegisterClasses(); }

HRESULT CreateHostedControl(REFCLSID clsid, HWND parent, const RECT& rect, DWORD style, UINT id, IDispatch* events,
                            HWND* window, IUnknown** control)
{
    if (!window || !control)
        return E_POINTER;
    *window = nullptr;
    *control = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_WebBrowser))
        return REGDB_E_CLASSNOTREG;
    controls::BrowserControl* browser = controls::BrowserControl::Create(parent, rect, style, id, events);
    if (!browser)
        return E_FAIL;
    *window = browser->Window();
    *control = static_cast<IWebBrowser2*>(browser);
    return S_OK;
}

} // namespace platform
