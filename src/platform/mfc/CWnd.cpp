// CWnd: the handle maps, attaching during creation, subclassing, the
// message dispatch to the virtual handlers and the modal loop.
#include <mfc/CDC.h>
#include <mfc/CFont.h>
#include <mfc/CRgn.h>
#include <mfc/CWinApp.h>
#include <mfc/CWnd.h>

#include <platform/report.h>
#include <platform/user_hooks.h>
#include <win/scrollbar.h>

#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

// Maps a window to the object attached to it. The pointers are not owned: Attach adds an entry and
// Detach removes it.
std::map<HWND, CWnd*>& Permanent()
{
    static std::map<HWND, CWnd*> map;
    return map;
}

// Owns the wrappers that FromHandle makes for windows without an attached object; they live until
// DeleteTempMap.
std::map<HWND, std::unique_ptr<CWnd>>& Temporary()
{
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The object whose window CreateEx is making; attached by the creation hook.
CWnd* g_creating = nullptr;

constexpr const char* kDefaultClass = "AfxWnd";

// Looks the class up first, because registering the same name twice fails. The class procedure is
// plain DefWindowProc: the creation hook installs AfxWndProc per window, and DefWindowProc then
// becomes that object's m_pfnSuper.
bool RegisterDefaultClass()
{
    WNDCLASS probe;
    if (GetClassInfo(nullptr, kDefaultClass, &probe))
        return true;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDefaultClass;
    return RegisterClass(&wc) != 0;
}

} // namespace

// Runs while CreateWindowEx is still at work, so the object already receives the messages sent
// during creation, WM_CREATE among them. It does nothing for windows that CreateEx did not start.
void AfxAttachCreatingWindow(HWND hwnd)
{
    CWnd* wnd = g_creating;
    if (!wnd)
        return;
    // Cleared before anything else, so that a further window created from a handler is not taken
    // for this object's.
    g_creating = nullptr;
    // The object must be in the map before AfxWndProc is installed, since that procedure finds it
    // there. The old procedure is also read before it is replaced; read afterwards, m_pfnSuper
    // would be AfxWndProc itself and default processing would never end.
    wnd->Attach(hwnd);
    wnd->m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
}

// Routes a message from the window to its object. A window without a permanent object gets the
// system's default processing.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    // Handlers can cause further messages to the same window. If a WM_SIZE handler triggers
    // WM_PAINT, the inner call overwrites m_currentMsg; restoring it lets a later Default() in the
    // outer handler forward WM_SIZE again.
    MSG saved = wnd->m_currentMsg;
    wnd->m_currentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}};
    LRESULT result = wnd->WindowProc(nMsg, wParam, lParam);
    // After WM_NCDESTROY the object may be gone (PostNcDestroy may delete it).
    if (nMsg != WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd)
        wnd->m_currentMsg = saved;
    return result;
}

// The pump of modal loops. GetMessage removes WM_QUIT from the queue, so it is posted again with
// its exit code for the enclosing loop, down to CWinApp::Run.
BOOL AfxPumpMessage()
{
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    return TRUE;
}

// The derived parts are already gone here, so messages sent during the destruction reach CWnd's
// own handlers and not the overrides. Clean-up that needs an override must happen through
// DestroyWindow before the object is deleted.
CWnd::~CWnd()
{
    // Deleting the object destroys its window, as MFC does for windows the
    // object still holds.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        HWND hwnd = m_hWnd;
        ::DestroyWindow(hwnd);
        // Normally OnNcDestroy has detached the object by now. If not, this removes the map entry
        // that would otherwise point to a dead object.
        if (m_hWnd)
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto it = Permanent().find(hWnd);
    return it == Permanent().end() ? nullptr : it->second;
}

// Prefers the attached object, then an existing wrapper, then makes a new one. A wrapper is valid
// until the next idle clean-up, so keep the HWND and not the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hWnd))
        return wnd;
    auto& temp = Temporary();
    auto it = temp.find(hWnd);
    if (it != temp.end())
        return it->second.get();
    auto wnd = std::make_unique<CWnd>();
    // Set directly, because Attach would register the wrapper as the window's permanent object.
    wnd->m_hWnd = hWnd;
    // Taken before the move, which leaves wnd empty.
    CWnd* raw = wnd.get();
    temp[hWnd] = std::move(wnd);
    return raw;
}

void CWnd::DeleteTempMap()
{
    auto& temp = Temporary();
    for (auto& [hwnd, wnd] : temp)
        wnd->m_hWnd = nullptr;  // a temporary object never owns its window
    temp.clear();
}

// Keeps the pairing one to one: an object has one window at most, and a window one permanent
// object. A refused call changes nothing.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    Permanent()[hWndNew] = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd) {
        auto it = Permanent().find(hwnd);
        // The entry is erased only if it names this object, so detaching a temporary wrapper does
        // not unhook the real owner of the same window.
        if (it != Permanent().end() && it->second == this)
            Permanent().erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attach comes before the procedure is swapped, for AfxWndProc looks the object up on the
    // first message it gets. SetWindowLongPtr returns the former procedure, which becomes the
    // target of default processing.
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

// The procedure is put back while m_hWnd is still known; Detach clears it. The window itself goes
// on living and its handle is returned.
HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// Overrides may change cs before the window is made; CreateEx passes the edited values on.
// Returning FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        if (!RegisterDefaultClass())
            return FALSE;
        cs.lpszClass = kDefaultClass;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd) {
        platform::Report("mfc", "CWnd::CreateEx: the object already has a window");
        return FALSE;
    }
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    // Null when no application object exists yet.
    cs.hInstance = AfxGetApp() ? AfxGetApp()->m_hInstance : nullptr;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // An object that deletes itself in PostNcDestroy may be gone after this call, so nothing
        // but the return follows.
        PostNcDestroy();
        return FALSE;
    }
    // The hook is process-wide and is installed once, by the first creation that gets this far.
    static bool hooked = false;
    if (!hooked) {
        platform::SetWindowCreationHook(&AfxAttachCreatingWindow);
        hooked = true;
    }
    CWnd* outer = g_creating;
    g_creating = this;
    HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Still set to this object if the hook did not run, for instance because the class name is
    // unknown. Left in place, the mark would attach the object to the next window created.
    if (g_creating == this)
        g_creating = outer;
    if (!hwnd) {
        // A window that failed in WM_CREATE was destroyed already.
        if (m_hWnd)
            Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Edges become a size: a rectangle 10, 20, 110, 70 gives width 100 and height 50. A child
    // window's identifier travels in the menu parameter, hence the cast of nID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*)
{
    if (dwStyle & WS_POPUP) {
        platform::Report("mfc", "CWnd::Create makes child windows; WS_POPUP is not allowed");
        return FALSE;
    }
    // WS_CHILD is added whether or not the caller passed it.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, nullptr);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // Must be determined before the call, since destruction removes the map entry. After a
    // permanent object's window is destroyed, PostNcDestroy may have deleted the object, so no
    // member is touched on that path.
    bool permanent = FromHandlePermanent(m_hWnd) == this;
    HWND hwnd = m_hWnd;
    BOOL result = ::DestroyWindow(hwnd);
    // A temporary or not subclassed object lets go of the dead handle.
    if (!permanent)
        m_hWnd = nullptr;
    return result;
}

// The last call an object receives for its window. An override may delete the object here.
void CWnd::PostNcDestroy()
{
}

// For a subclassed control m_pfnSuper is the control's original procedure, so its built-in
// behaviour is kept.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Forwards the message as it arrived, from m_currentMsg. Arguments a handler has changed are not
// passed on, and the call makes sense only while a message is being handled.
LRESULT CWnd::Default()
{
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Unpacks a message and calls the matching virtual handler. TRUE means handled, with the result in
// pResult; FALSE leaves pResult alone and makes WindowProc run the default processing. The base
// handlers mostly call Default() themselves, so an override that wants default behaviour must call
// its base or Default().
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = 0;
    // The halves are sign-extended, as a captured mouse can lie left of or above the client area:
    // lParam 0x0014FFF6 gives x = -10, y = 20.
    auto point = [lParam] { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); };
    // For key messages the low word is the repeat count and the high word holds the scan code and
    // state flags.
    auto key_count = [lParam] { return static_cast<UINT>(LOWORD(lParam)); };
    auto key_flags = [lParam] { return static_cast<UINT>(HIWORD(lParam)); };
    // A null handle gives a null object, for example when the focus comes from a window of another
    // program.
    auto wnd = [](WPARAM h) { return FromHandle(reinterpret_cast<HWND>(h)); };
    switch (message) {
    case WM_CREATE:
        r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_MOVE:
        OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), wnd(static_cast<WPARAM>(lParam)), HIWORD(wParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(wnd(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(wnd(wParam));
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(wnd(static_cast<WPARAM>(lParam)));
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), point());
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), point());
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), point());
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), point());
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), point());
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), point());
        break;
    case WM_MOUSEWHEEL:
        // The distance is signed: a high word of 0xFF88 is -120, one notch towards the user.
        // Unlike the button messages, the point is in screen coordinates.
        r = OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point());
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), key_count(), key_flags());
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), key_count(), key_flags());
        break;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(static_cast<UINT>(wParam), key_count(), key_flags());
        break;
    case WM_SYSKEYUP:
        OnSysKeyUp(static_cast<UINT>(wParam), key_count(), key_flags());
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), key_count(), key_flags());
        break;
    case WM_SETCURSOR:
        r = OnSetCursor(wnd(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_COMMAND:
        // An unhandled command goes to the default processing, which a subclassed control may
        // need; a handled one reports 1.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        r = 1;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The message numbers are consecutive, so the difference is the control-type code: 1 for
        // an edit control, 6 for a static one. The brush handle travels back as the message
        // result.
        r = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                 wnd(static_cast<WPARAM>(lParam)), message - WM_CTLCOLORMSGBOX));
        break;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        // The source as a scroll-bar object; null for the window's own bars
        // and for a source that is another kind of window.
        CWnd* source = lParam ? wnd(static_cast<WPARAM>(lParam)) : nullptr;
        CScrollBar* bar = source ? source->AsScrollBar() : nullptr;
        UINT code = LOWORD(wParam);
        // Sign-extended before the conversion to unsigned, so a handler that casts back to int
        // recovers a negative position: 0xFFF6 becomes 0xFFFFFFF6, which is -10.
        UINT pos = static_cast<UINT>(static_cast<short>(HIWORD(wParam)));
        if (message == WM_VSCROLL)
            OnVScroll(code, pos, bar);
        else
            OnHScroll(code, pos, bar);
        break;
    }
    default:
        return FALSE;
    }
    *pResult = r;
    return TRUE;
}

// Default handlers: the window's default processing.

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // A result of -1 makes the window creation fail.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
// The order matters: default processing needs the handle and m_pfnSuper, which UnsubclassWindow
// clears, and PostNcDestroy comes last because it may delete the object.
void CWnd::OnNcDestroy()
{
    // The main window's end ends the application's message loop.
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
    // A hosted control lets go of its site with its window; the site lets
    // go of the control.
    m_pCtrlSite.reset();
    // A modal loop must not wait for a window that is gone. The result set so far is passed along
    // unchanged, -1 if none was set.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(m_nModalResult);
    UnsubclassWindow();
    PostNcDestroy();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    // Nonzero tells the system that the background has been erased.
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    // Does not call Default() as the other handlers do: FALSE already makes WindowProc forward the
    // message, and doing both would process it twice.
    return FALSE;
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

// Modal loops.

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Ends the loop from inside a handler; RunModalLoop returns nResult after that handler has
// finished. With no loop running, just the result is stored.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes the loop so that it sees the end at once.
        ::PostMessage(nullptr, WM_NULL, 0, 0);
    }
}

// Dispatches messages until EndModalLoop is called, the window goes away or WM_QUIT arrives. It
// returns the stored result, or -1 if there is no window or the program is quitting.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    if (!::IsWindow(m_hWnd))
        return -1;
    if (dwFlags & ~(MLF_NOIDLEMSG | MLF_NOKICKIDLE | MLF_SHOWONIDLE))
        platform::Report("mfc", "CWnd::RunModalLoop: unsupported flags 0x%x ignored",
                         static_cast<unsigned>(dwFlags & ~(MLF_NOIDLEMSG | MLF_NOKICKIDLE | MLF_SHOWONIDLE)));
    // Copied because m_hWnd is cleared when the window is destroyed, while the loop still has to
    // test the old handle.
    HWND hwnd = m_hWnd;
    // Showing is put off until the queue first runs empty, and applies only to a window that
    // starts hidden.
    bool show_idle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND parent = ::GetParent(hwnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    // Stays the result if the window disappears without a call to EndModalLoop.
    m_nModalResult = -1;
    bool idle = true;
    for (;;) {
        MSG msg;
        // Idle work runs once per empty queue: idle turns false, and AfxPumpMessage then blocks in
        // GetMessage. Each message handled sets it again.
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (show_idle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                show_idle = false;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && parent)
                ::SendMessage(parent, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(hwnd));
            // Pointers from FromHandle or GetDC that the caller obtained before the modal loop may
            // be dead once it returns.
            CWnd::DeleteTempMap();
            CDC::DeleteTempMap();
            CGdiObject::DeleteTempMap();
            idle = false;
        }
        if (!AfxPumpMessage()) {
            // WM_QUIT ends every loop; it stays posted for the outer ones.
            m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
            return -1;
        }
        // The loop also ends when its window is gone, whoever destroyed it.
        if (!::IsWindow(hwnd) || FromHandlePermanent(hwnd) != this || !ContinueModal())
            break;
        idle = true;
    }
    // The object is read after its window may have gone, so it must outlive
    // the loop: an object that deletes itself in PostNcDestroy must not run
    // one (as with MFC).
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// Operations.

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // Without a region object, a null region is passed and lpRectUpdate decides the area.
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr,
                          flags);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
    // MFC's &CWnd::wndTop style constants are not offered; the Windows
    // HWND_* values work through reinterpretation.
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

// The rectangle is treated as two adjacent points, left/top and right/bottom, each converted in
// place.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = ::GetWindowTextLength(m_hWnd);
    // One character more than the length, for the terminator: a title of 5 needs 6, and the count
    // given to GetWindowText includes it.
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(m_hWnd, buffer.data(), n + 1);
    rString = buffer.c_str();
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    ShowScrollBar(static_cast<UINT>(nBar), bEnable);
    ::EnableScrollBar(m_hWnd, static_cast<UINT>(nBar), bEnable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// Pair each call with ReleaseDC before the next idle time. The wrapper is normally temporary, and
// DeleteTempMap drops it without giving the DC back.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    // The wrapper's m_hDC is not cleared here, so pDC must not be used for drawing afterwards.
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The window receives just the font handle and does not own it, so pFont must outlive its use
    // there. Null selects the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? static_cast<HFONT>(*pFont) : nullptr), bRedraw);
}
