// CLumoHtmlWnd (wnd_type "html"): a window that hosts the web browser
// control and shows a page of the skin's data folder (html_default,
// "start.htm" when missing). The window is the control's own window, a
// child of the frame with the control identifier 0xE900. Until the first
// page has loaded it shows its face (the static painting rule); then the
// browser's view covers it, moved 2 pixels up and left and 4 pixels larger
// than the window so that the view's sunken edge stays out of sight, after
// every navigation and every MoveWindows of the tree (command 1008).
#pragma once

#include <lumo_mfc/CLumoStretchWnd.h>

#include <win/exdisp.h>

#include <memory>

class CLumoHtmlWnd : public CLumoStretchWnd {
    DECLARE_DYNAMIC(CLumoHtmlWnd)

public:
    CLumoHtmlWnd();
    ~CLumoHtmlWnd() override;

    // The keys of the type, after those of its base classes.
    static const CLumoKeyTable kTemplateKeys;
    // The identifier of the browser control's window in the frame.
    static constexpr UINT kControlId = 0xE900;
    // The command MoveWindows sends after moving the windows.
    static constexpr WPARAM kMovedCommand = 1008;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    // Creates the browser control as the window and holds its browser
    // interface; FALSE (the window destroyed) when either fails.
    BOOL CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass, DWORD dwStyle,
                              DWORD dwExStyle) override;
    // 2026, the face painted at once, then the page asked for.
    void OnCreated() override;

    // Fields, in order.
    int m_nLoading = 0;
    CString m_strDefault;
    struct BrowserRelease {
        void operator()(IWebBrowser2* pBrowser) const { pBrowser->Release(); }
    };
    // Released once, when the window is destroyed (or with the object when
    // it never was).
    std::unique_ptr<IWebBrowser2, BrowserRelease> m_pBrowser;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    // The browser's NavigateComplete2: the page is shown.
    BOOL OnNavigateComplete2(DISPPARAMS* pParams);

protected:
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

private:
    // Puts the browser's view over the window with its edge out of sight.
    void FitBrowser();
};
