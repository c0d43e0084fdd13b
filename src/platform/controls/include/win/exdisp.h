// The web browser control: its class and its browser interface, of which
// this layer offers Navigate, the operation the programs call. The control
// is created through the MFC control hosting (CWnd::CreateControl); its
// events (exdispid.h) reach the hosting window's event sink map.
#pragma once

#include <win/oaidl.h>

struct IWebBrowser2 : public IDispatch {
    // Loads the page at URL: a file of the machine (a Windows path, or a
    // file: address), shown when loaded; NavigateComplete2 follows from the
    // message loop. An http: or https: address is not fetched: it is handed
    // to ShellExecute. Flags, TargetFrameName, PostData and Headers may be
    // null or empty (a 4-byte integer 0, empty strings, an empty byte
    // array); anything else is reported and ignored.
    virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                               VARIANT* Headers) = 0;

protected:
    ~IWebBrowser2() = default;
};

extern const CLSID CLSID_WebBrowser;
extern const IID IID_IWebBrowser2;
