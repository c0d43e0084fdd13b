#include "BrowserControl.h"

#include "BrowserAddress.h"
#include "BrowserPages.h"

#include <platform/paths.h>
#include <platform/report.h>
#include <win/exdispid.h>
#include <win/oleauto.h>
#include <win/scrollbar.h>
#include <win/shellapi.h>
#include <win/stringapiset.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <utility>

const CLSID CLSID_WebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
const IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

namespace platform::controls {
namespace {

constexpr const char* kOuterClass = "BrowserControl";
constexpr const char* kViewClass = "BrowserView";
// Posted to the control's window: load the page asked for, follow a link.
constexpr UINT kLoadMessage = WM_USER + 0x100;
constexpr UINT kFollowMessage = WM_USER + 0x101;
// Pixels the view scrolls for a line (arrow keys, scroll bar arrows) and
// for a notch of the wheel.
constexpr int kLine = 40;
constexpr int kNotch = 48;

// The control of each of its two windows (not owning).
std::unordered_map<HWND, BrowserControl*>& Windows()
{
    static std::unordered_map<HWND, BrowserControl*> windows;
    return windows;
}

std::string Utf8Of(BSTR text)
{
    const int units = static_cast<int>(SysStringLen(text));
    if (units == 0)
        return "";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(bytes, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, units, out.data(), bytes, nullptr, nullptr);
    return out;
}

BSTR BstrOf(const std::string& text)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(std::max(units, 0)));
    if (out && units > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, units);
    return out;
}

// An optional argument of Navigate: absent, empty or the value the control
// takes; anything else is reported.
bool IsEmptyArgument(const VARIANT* v)
{
    if (!v || v->vt == VT_EMPTY || v->vt == VT_NULL)
        return true;
    if (v->vt == VT_BSTR)
        return SysStringLen(v->bstrVal) == 0;
    if (v->vt == (VT_ARRAY | VT_UI1))
        return !v->parray || v->parray->rgsabound[0].cElements == 0;
    if (v->vt == VT_I4)
        return v->lVal == 0;
    return false;
}

// The page of a file: its text, or an error page with the reason.
std::string ReadPage(const std::string& path)
{
    const std::optional<std::filesystem::path> host = platform::HostPathOf(path);
    if (!host)
        return ErrorPage(path, "The address names no file of this machine.");
    std::error_code error;
    if (std::filesystem::is_directory(*host, error))
        return ErrorPage(path, "The address names a folder, not a page.");
    const auto size = std::filesystem::file_size(*host, error);
    if (error)
        return ErrorPage(path, "The page was not found.");
    if (size > BrowserControl::kMaxPage)
        return ErrorPage(path, "The page is larger than " + std::to_string(BrowserControl::kMaxPage >> 20) +
                                   " MB and is not shown.");
    std::ifstream in(*host, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        return ErrorPage(path, "The page could not be read.");
    if (NestingDepth(text, BrowserControl::kMaxDepth) > BrowserControl::kMaxDepth)
        return ErrorPage(path, "The page's elements nest more than " + std::to_string(BrowserControl::kMaxDepth) +
                                   " levels deep and it is not shown.");
    return text;
}

} // namespace

bool BrowserControl::RegisterClasses()
{
    WNDCLASS probe;
    if (GetClassInfo(nullptr, kOuterClass, &probe))
        return true;
    WNDCLASS outer{};
    outer.style = CS_DBLCLKS;
    outer.lpfnWndProc = &OuterProc;
    outer.hCursor = LoadCursor(nullptr, IDC_ARROW);
    outer.lpszClassName = kOuterClass;
    WNDCLASS view{};
    view.style = CS_DBLCLKS;
    view.lpfnWndProc = &ViewProc;
    view.lpszClassName = kViewClass;
    return RegisterClass(&outer) != 0 && RegisterClass(&view) != 0;
}

BrowserControl* BrowserControl::Create(HWND parent, const RECT& rect, DWORD style, UINT id, IDispatch* events)
{
    if (!RegisterClasses())
        return nullptr;
    auto* control = new BrowserControl(events);
    CreateWindowEx(0, kOuterClass, "", (style | WS_CHILD) & ~(WS_VSCROLL | WS_HSCROLL), rect.left, rect.top,
                   rect.right - rect.left, rect.bottom - rect.top, parent,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, control);
    if (!control->outer_ || !control->view_) {
        control->Release();
        return nullptr;
    }
    return control;
}

BrowserControl::BrowserControl(IDispatch* events) : events_(events)
{
    if (events_)
        events_->AddRef();
    context_.load_master_stylesheet(kMasterStyleSheet);
    container_ = std::make_unique<HtmlContainer>(HtmlContainer::Callbacks{
        [this](const std::string& address) {
            // Followed from the message loop: the page that reports the
            // click is still drawing and handling the mouse.
            pending_link_ = address;
            if (outer_)
                PostMessage(outer_, kFollowMessage, 0, 0);
        },
        [this](const std::string& cursor) {
            cursor_ = LoadCursor(nullptr, cursor == "pointer" ? IDC_HAND : IDC_ARROW);
            SetCursor(cursor_);
        },
        [this] {
            RECT client{};
            if (view_)
                GetClientRect(view_, &client);
            return SIZE{client.right, client.bottom};
        }});
    cursor_ = LoadCursor(nullptr, IDC_ARROW);
}

BrowserControl::~BrowserControl()
{
    // The windows go without the object: their last messages find no
    // control.
    if (view_)
        Windows().erase(view_);
    if (outer_) {
        HWND outer = outer_;
        Windows().erase(outer);
        outer_ = view_ = nullptr;
        DestroyWindow(outer);
    }
    document_.reset();
    if (events_)
        events_->Release();
}

ULONG BrowserControl::Release()
{
    const ULONG left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT BrowserControl::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IWebBrowser2)) {
        *ppvObject = static_cast<IWebBrowser2*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

HRESULT BrowserControl::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT BrowserControl::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    platform::Report("controls", "IWebBrowser2::GetTypeInfo is not implemented");
    return E_NOTIMPL;
}

HRESULT BrowserControl::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    platform::Report("controls", "IWebBrowser2::GetIDsOfNames is not implemented");
    return E_NOTIMPL;
}

HRESULT BrowserControl::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    platform::Report("controls", "IWebBrowser2::Invoke is not implemented");
    return E_NOTIMPL;
}

HRESULT BrowserControl::Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                 VARIANT* Headers)
{
    if (!URL)
        return E_INVALIDARG;
    if (!IsEmptyArgument(Flags))
        platform::Report("controls", "IWebBrowser2::Navigate: flags are not supported and are ignored");
    if (!IsEmptyArgument(TargetFrameName))
        platform::Report("controls", "IWebBrowser2::Navigate: target frames are not supported; the page shows here");
    if (!IsEmptyArgument(PostData) || !IsEmptyArgument(Headers))
        platform::Report("controls", "IWebBrowser2::Navigate: post data and headers are not sent");
    if (!outer_)
        return E_FAIL;
    const std::string address = Utf8Of(URL);
    if (IsShellAddress(address)) {
        // Pages from elsewhere are not fetched: the shell opens them.
        ShellExecute(outer_, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return S_OK;
    }
    const std::optional<std::string> path = LocalPathOf(address, "");
    if (!path)
        return E_INVALIDARG;
    Request(*path, FragmentOf(address));
    return S_OK;
}

void BrowserControl::Request(const std::string& path, const std::string& fragment)
{
    pending_ = path;
    pending_fragment_ = fragment;
    if (!load_posted_ && outer_)
        load_posted_ = PostMessage(outer_, kLoadMessage, 0, 0) != FALSE;
}

void BrowserControl::Load()
{
    load_posted_ = false;
    if (pending_.empty())
        return;
    const std::string path = std::move(pending_);
    const std::string fragment = std::move(pending_fragment_);
    pending_.clear();
    std::string page = ReadPage(path);
    document_.reset();
    container_->StartPage(path);
    try {
        document_ = litehtml::document::createFromUTF8(page.c_str(), container_.get(), &context_);
    } catch (const std::exception&) {
        document_.reset();
        container_->StartPage(path);
        document_ = litehtml::document::createFromUTF8(ErrorPage(path, "The page could not be read.").c_str(),
                                                       container_.get(), &context_);
    }
    scroll_y_ = 0;
    rendered_width_ = -1;
    Layout();
    ScrollToFragment(fragment);
    if (view_) {
        ShowWindow(view_, SW_SHOW);
        InvalidateRect(view_, nullptr, TRUE);
    }
    FireNavigateComplete(path);
}

void BrowserControl::FireNavigateComplete(const std::string& address)
{
    if (!events_)
        return;
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = BstrOf(address);
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[0].vt = VT_VARIANT | VT_BYREF;
    args[0].pvarVal = &url;
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = this;
    DISPPARAMS params{args, nullptr, 2, 0};
    // The handler may let go of the control, or destroy its windows.
    AddRef();
    IDispatch* sink = events_;
    sink->AddRef();
    sink->Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink->Release();
    VariantClear(&url);
    Release();
}

void BrowserControl::Layout()
{
    if (!document_ || !view_ || laying_out_)
        return;
    laying_out_ = true;
    // Twice at most: the scroll bar coming or going changes the width.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client{};
        GetClientRect(view_, &client);
        if (client.right == rendered_width_)
            break;
        rendered_width_ = client.right;
        document_->render(std::max<int>(client.right, 1));
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = std::max(document_->height() - 1, 0);
        info.nPage = static_cast<UINT>(std::max<LONG>(client.bottom, 0));
        info.nPos = scroll_y_;
        SetScrollInfo(view_, SB_VERT, &info, TRUE);
    }
    laying_out_ = false;
    ScrollTo(scroll_y_);
}

int BrowserControl::ViewHeight() const
{
    RECT client{};
    if (view_)
        GetClientRect(view_, &client);
    return client.bottom;
}

void BrowserControl::ScrollTo(int y)
{
    const int most = document_ ? std::max(0, document_->height() - ViewHeight()) : 0;
    y = std::clamp(y, 0, most);
    if (y != scroll_y_ && view_)
        InvalidateRect(view_, nullptr, FALSE);
    scroll_y_ = y;
    if (view_)
        SetScrollPos(view_, SB_VERT, y, TRUE);
}

void BrowserControl::ScrollToFragment(const std::string& fragment)
{
    if (!document_ || fragment.empty())
        return;
    // Only plain identifiers make a selector.
    for (char c : fragment)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return;
    if (litehtml::element::ptr target = document_->root()->select_one("#" + fragment))
        ScrollTo(target->get_placement().y);
}

void BrowserControl::Follow(const std::string& address)
{
    if (address.empty())
        return;
    if (address[0] == '#') {
        ScrollToFragment(address.substr(1));
        return;
    }
    if (IsShellAddress(address)) {
        ShellExecute(outer_, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    if (std::optional<std::string> path = LocalPathOf(address, container_->Base()))
        Request(*path, FragmentOf(address));
}

void BrowserControl::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view_, &ps);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &ps.rcPaint, white);
    DeleteObject(white);
    if (document_) {
        container_->BeginDraw(dc);
        const litehtml::position clip(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                                      ps.rcPaint.bottom - ps.rcPaint.top);
        document_->draw(reinterpret_cast<litehtml::uint_ptr>(dc), 0, -scroll_y_, &clip);
        container_->EndDraw();
    }
    EndPaint(view_, &ps);
}

LRESULT BrowserControl::Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, HWND BrowserControl::*window,
                                 Handler handler)
{
    if (msg == WM_NCCREATE) {
        auto* control = static_cast<BrowserControl*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
        Windows()[hwnd] = control;
        control->*window = hwnd;
    }
    auto it = Windows().find(hwnd);
    if (it == Windows().end())
        return DefWindowProc(hwnd, msg, wp, lp);
    BrowserControl* control = it->second;
    // The control lives at least until the message is handled.
    control->AddRef();
    const LRESULT result = (control->*handler)(hwnd, msg, wp, lp);
    control->Release();
    return result;
}

LRESULT CALLBACK BrowserControl::OuterProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return Dispatch(hwnd, msg, wp, lp, &BrowserControl::outer_, &BrowserControl::OuterMessage);
}

LRESULT CALLBACK BrowserControl::ViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return Dispatch(hwnd, msg, wp, lp, &BrowserControl::view_, &BrowserControl::ViewMessage);
}

LRESULT BrowserControl::OuterMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: {
        RECT client{};
        GetClientRect(hwnd, &client);
        CreateWindowEx(WS_EX_CLIENTEDGE, kViewClass, "", WS_CHILD | WS_VSCROLL, 0, 0, client.right, client.bottom,
                       hwnd, nullptr, nullptr, this);
        return view_ ? 0 : -1;
    }
    case WM_SIZE:
        // The view fills the control's window.
        if (view_)
            MoveWindow(view_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case kLoadMessage:
        Load();
        return 0;
    case kFollowMessage:
        Follow(std::exchange(pending_link_, std::string()));
        return 0;
    case WM_NCDESTROY:
        Windows().erase(hwnd);
        outer_ = nullptr;
        if (events_) {
            IDispatch* events = events_;
            events_ = nullptr;
            events->Release();
        }
        return DefWindowProc(hwnd, msg, wp, lp);
    default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
}

LRESULT BrowserControl::ViewMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    litehtml::position::vector redraw;
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole view
    case WM_SIZE:
        Layout();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(cursor_);
            return TRUE;
        }
        return DefWindowProc(hwnd, msg, wp, lp);
    case WM_MOUSEMOVE:
        if (!tracking_leave_) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            tracking_leave_ = TrackMouseEvent(&track) != FALSE;
        }
        if (document_ && document_->on_mouse_over(x, y + scroll_y_, x, y, redraw))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_MOUSELEAVE:
        tracking_leave_ = false;
        if (document_ && document_->on_mouse_leave(redraw))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (document_ && document_->on_lbutton_down(x, y + scroll_y_, x, y, redraw))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (document_ && document_->on_lbutton_up(x, y + scroll_y_, x, y, redraw))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_MOUSEWHEEL: {
        const int before = scroll_y_;
        ScrollTo(scroll_y_ - GET_WHEEL_DELTA_WPARAM(wp) * kNotch / WHEEL_DELTA);
        // A page that cannot move lets the wheel go on to the windows below.
        return before != scroll_y_ ? 0 : DefWindowProc(hwnd, msg, wp, lp);
    }
    case WM_KEYDOWN:
        switch (wp) {
        case VK_UP: ScrollTo(scroll_y_ - kLine); return 0;
        case VK_DOWN: ScrollTo(scroll_y_ + kLine); return 0;
        case VK_PRIOR: ScrollTo(scroll_y_ - std::max(kLine, ViewHeight() - kLine)); return 0;
        case VK_NEXT:
        case VK_SPACE: ScrollTo(scroll_y_ + std::max(kLine, ViewHeight() - kLine)); return 0;
        case VK_HOME: ScrollTo(0); return 0;
        case VK_END: ScrollTo(document_ ? document_->height() : 0); return 0;
        default: return DefWindowProc(hwnd, msg, wp, lp);
        }
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(hwnd, SB_VERT, &info);
        switch (LOWORD(wp)) {
        case SB_LINEUP: ScrollTo(scroll_y_ - kLine); break;
        case SB_LINEDOWN: ScrollTo(scroll_y_ + kLine); break;
        case SB_PAGEUP: ScrollTo(scroll_y_ - static_cast<int>(info.nPage)); break;
        case SB_PAGEDOWN: ScrollTo(scroll_y_ + static_cast<int>(info.nPage)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(info.nMax); break;
        default: break;
        }
        return 0;
    }
    case WM_NCDESTROY:
        Windows().erase(hwnd);
        view_ = nullptr;
        return DefWindowProc(hwnd, msg, wp, lp);
    default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
}

} // namespace platform::controls
