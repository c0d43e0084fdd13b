// The web browser control: a COM object with the browser interface and two
// windows, the control's own (a child of the hosting window) and, inside it,
// the view that shows the page with a 2-pixel sunken edge and a vertical
// scroll bar when the page is taller. Pages are HTML files of the machine,
// laid out and drawn by litehtml through HtmlContainer; they load from the
// message loop after Navigate, and NavigateComplete2 goes to the event sink
// when one has. The view stays hidden until the first page has loaded, so
// the hosting window shows whatever it paints on the control's window.
#pragma once

#include "HtmlContainer.h"

#include <win/exdisp.h>
#include <win/user.h>

#include <litehtml/litehtml.h>

#include <memory>
#include <string>

namespace platform::controls {

class BrowserControl final : public IWebBrowser2 {
public:
    // Registers the two window classes (once).
    static bool RegisterClasses();
    // A control with its windows, one reference held by the caller; null
    // when the windows cannot be made.
    static BrowserControl* Create(HWND parent, const RECT& rect, DWORD style, UINT id, IDispatch* events);

    HWND Window() const { return outer_; }

    // The most a page may weigh, and how deeply its elements may nest;
    // beyond, the control shows why instead.
    static constexpr size_t kMaxPage = 4u << 20;
    static constexpr int kMaxDepth = 512;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                     UINT* puArgErr) override;
    HRESULT STDMETHODCALLTYPE Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                       VARIANT* Headers) override;

private:
    explicit BrowserControl(IDispatch* events);
    ~BrowserControl();
    using Handler = LRESULT (BrowserControl::*)(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // The window procedures: the control of the window (its field `window`
    // set from the creation parameter), kept alive while `handler` runs.
    static LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, HWND BrowserControl::*window, Handler handler);
    static LRESULT CALLBACK OuterProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OuterMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT ViewMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // Loads the page asked for last, shows it and reports it.
    void Load();
    // Asks for a page; it loads from the message loop.
    void Request(const std::string& path, const std::string& fragment);
    // Lays the page out at the view's width and sets the scroll bar.
    void Layout();
    void ScrollTo(int y);
    void ScrollToFragment(const std::string& fragment);
    void Paint();
    // A link the user clicked: a page of the machine loads here, any other
    // address goes to the shell.
    void Follow(const std::string& address);
    void FireNavigateComplete(const std::string& address);
    int ViewHeight() const;

    ULONG refs_ = 1;
    IDispatch* events_ = nullptr; // held while the windows live
    HWND outer_ = nullptr;
    HWND view_ = nullptr;
    litehtml::context context_;
    // The document draws through the container and gives its fonts back to
    // it when it goes: the container is declared first, so it goes last.
    std::unique_ptr<HtmlContainer> container_;
    litehtml::document::ptr document_;
    std::string pending_;
    std::string pending_fragment_;
    bool load_posted_ = false;
    std::string pending_link_;
    int scroll_y_ = 0;
    int rendered_width_ = -1;
    bool laying_out_ = false;
    bool tracking_leave_ = false;
    HCURSOR cursor_ = nullptr;
};

} // namespace platform::controls
