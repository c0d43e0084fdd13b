// The layer's own seam between the controls that windows can host (the web
// browser control) and the MFC control hosting that creates them
// (CWnd::CreateControl).
#pragma once

#include <win/oaidl.h>
#include <win/user.h>

namespace platform {

// Registers the window classes of the hosted controls (once; later calls do
// nothing).
void InitHostedControls();

// Creates the control of class clsid as a child window of parent with the
// style (WS_CHILD is added; WS_VISIBLE shows it), rectangle and control
// identifier. The control's events go to events->Invoke with their
// dispatch identifiers while its window lives; it holds a reference to
// events until then. On success *window is the control's window and
// *control its IUnknown (one reference, the caller's); the control lives
// while references are held, and releasing the last one destroys its
// window. REGDB_E_CLASSNOTREG for a class no control of the layer has.
HRESULT CreateHostedControl(REFCLSID clsid, HWND parent, const RECT& rect, DWORD style, UINT id, IDispatch* events,
                            HWND* window, IUnknown** control);

} // namespace platform
