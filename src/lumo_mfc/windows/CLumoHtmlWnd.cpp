/*
 * Hosts the WebBrowser control and shows a data file in it as a page. CreatePhysicalWindow creates
 * the control in place of an ordinary window and keeps its browser interface, and OnCreated then
 * starts the navigation. From OnCreated until OnNavigateComplete2, m_nLoading is 1 and OnPaint
 * draws the skin's face; after that, painting goes to CWnd. OnDestroy gives up the interface
 * before the base class handles the message.
 */
#include <lumo_mfc/CLumoHtmlWnd.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoPaths.h>

#include <base/Exception.h>
#include <win/exdispid.h>
#include <win/files.h>
#include <win/oleauto.h>
#include <win/stringapiset.h>

#include <string>

IMPLEMENT_DYNAMIC(CLumoHtmlWnd, CLumoStretchWnd)

namespace {

constexpr CLumoKey kDefault{.name = "html_default", .kind = LumoKeyKind::String};
constexpr const CLumoKey* kKeys[] = {&kDefault};

constexpr const char* kDefaultPage = "start.htm";
// The view's sunken edge, hidden outside the window on every side.
constexpr int kEdge = 2;

// A variant that frees what it holds.
struct Variant {
    VARIANT v;
    Variant() { VariantInit(&v); }
    ~Variant() { VariantClear(&v); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
};

// Converts UTF-8 to a BSTR in two passes, first measuring and then filling. The length is passed
// explicitly, so no terminator is counted; SysAllocStringLen adds its own. Empty or unconvertible
// text gives an empty string, a failed allocation gives null, and the caller frees the result.
BSTR BstrOf(const std::string& text)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(units > 0 ? units : 0));
    if (out && units > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, units);
    return out;
}

} // namespace

const CLumoKeyTable CLumoHtmlWnd::kTemplateKeys{&CLumoStaticWnd::kTemplateKeys, kKeys};

CLumoHtmlWnd::CLumoHtmlWnd() = default;

CLumoHtmlWnd::~CLumoHtmlWnd() = default;

BOOL CLumoHtmlWnd::CreateFromTemplate(CLumoIni* pIni, const char* name)
{
    if (!CLumoStretchWnd::CreateFromTemplate(pIni, name))
        return FALSE;
    const CLumoTemplate t(pIni, name);
    if (!t.String(kDefault, m_strDefault))
        m_strDefault = kDefaultPage;
    return t.Complete();
}

BOOL CLumoHtmlWnd::CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL, const char*, DWORD, DWORD)
{
    try {
        PrePhysicalCreate();
        IWebBrowser2* browser = nullptr;
        // The order of the tests matters: the interface is asked for only once the control exists.
        if (!pParent || !CreateControl(CLSID_WebBrowser, nullptr, WS_CHILD, rect, pParent, kControlId) ||
            FAILED(GetControlUnknown()->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)))) {
            m_pBrowser.reset();
            // The control may already have its window when the interface query fails, so it is
            // destroyed here and the caller is not left with half a window.
            if (m_hWnd)
                DestroyWindow();
            return FALSE;
        }
        m_pBrowser.reset(browser);
        // The base class's CreatePhysicalWindow is not called, so the region, the frame pointer
        // and the created flag are set here.
        if (m_bRegion)
            ApplyRegion();
        m_pFrame = pParent;
        m_dwFlags |= LUMO_WF_CREATED;
        return TRUE;
    }
    LUMO_CATCH_RAISE("CLumoHtmlWnd::CreatePhysicalWindow")
}

void CLumoHtmlWnd::OnCreated()
{
    CLumoStretchWnd::OnCreated();
    // Set before the early return: a window that has no browser stays in the loading state and
    // goes on showing its face.
    m_nLoading = 1;
    if (!m_hWnd || !m_pBrowser)
        return;
    Invalidate(TRUE);
    // Paints the face at once, so that it is visible before the navigation starts.
    UpdateWindow();
    const std::string page = CLumoPaths::DataFile(m_strDefault);
    // A missing page leaves a warning in the log (an Exception writes its
    // report line as it is made); the browser shows its error page.
    if (::GetFileAttributes(page.c_str()) == INVALID_FILE_ATTRIBUTES)
        Exception(EK_WARNING, ReportText("CLumoHtmlWnd: the page %s of WND template %s does not exist", page.c_str(),
                                         static_cast<LPCTSTR>(GetTemplateName()))
                                  .c_str(),
                  __FILE__, __LINE__);
    // The browser's own arguments: no flags, no target frame, no post data,
    // no headers.
    BSTR url = BstrOf(page);
    // These free their strings and the array when the function ends. The url is passed as a bare
    // BSTR and is therefore freed by hand.
    Variant flags, target, post, headers;
    flags.v.vt = VT_I4;
    flags.v.lVal = 0;
    target.v.vt = VT_BSTR;
    target.v.bstrVal = SysAllocString(u"");
    headers.v.vt = VT_BSTR;
    headers.v.bstrVal = SysAllocString(u"");
    post.v.vt = VT_ARRAY | VT_UI1;
    post.v.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
    m_pBrowser->Navigate(url, &flags.v, &target.v, &post.v, &headers.v);
    SysFreeString(url);
}

// Makes the view larger than the window by kEdge on each side, so the window clips its border: in
// a 300 by 200 window the view sits at -2, -2 and measures 304 by 204.
void CLumoHtmlWnd::FitBrowser()
{
    if (!m_hWnd)
        return;
    if (HWND view = ::GetWindow(m_hWnd, GW_CHILD))
        ::MoveWindow(view, -kEdge, -kEdge, m_rect.right - m_rect.left + 2 * kEdge,
                     m_rect.bottom - m_rect.top + 2 * kEdge, TRUE);
}

BOOL CLumoHtmlWnd::OnNavigateComplete2(DISPPARAMS*)
{
    // The view is fitted while the face is still shown; only then is loading ended and a repaint
    // requested, which OnPaint passes to CWnd.
    FitBrowser();
    m_nLoading = 0;
    Invalidate(TRUE);
    return TRUE;
}

// The entry has to carry the same control id that CreateControl was given, or the event would not
// be matched. The map links to the base class's map, so the events listed there still work.
const AFX_EVENTSINKMAP* CLumoHtmlWnd::GetEventSinkMap() const
{
    static const AFX_EVENTSINKMAP_ENTRY entries[] = {
        {kControlId, DISPID_NAVIGATECOMPLETE2, static_cast<AFX_EVENTSINK_HANDLER>(&CLumoHtmlWnd::OnNavigateComplete2)},
    };
    static const AFX_EVENTSINKMAP map{CLumoStretchWnd::GetEventSinkMap(), entries};
    return &map;
}

// While the page loads, the face; afterwards the browser covers the window.
void CLumoHtmlWnd::OnPaint()
{
    if (m_nLoading) {
        CPaintDC dc(this);
        PaintStatic(&dc);
        return;
    }
    CWnd::OnPaint();
}

BOOL CLumoHtmlWnd::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

BOOL CLumoHtmlWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The browser's view does not follow the window by itself, so it is fitted again on this
    // command; other commands go to the base class.
    if (wParam == kMovedCommand) {
        FitBrowser();
        return TRUE;
    }
    return CLumoStretchWnd::OnCommand(wParam, lParam);
}

void CLumoHtmlWnd::OnDestroy()
{
    m_pBrowser.reset();
    CLumoStretchWnd::OnDestroy();
}
