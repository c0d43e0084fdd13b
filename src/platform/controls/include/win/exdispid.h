// Dispatch identifiers of the web browser control's events.
#pragma once

// NavigateComplete2(IDispatch* pDisp, VARIANT* URL): a page was loaded;
// the arguments arrive last first: rgvarg[0] is a reference to a VT_BSTR
// variant holding the address, rgvarg[1] the browser's IDispatch.
#define DISPID_NAVIGATECOMPLETE2 252
