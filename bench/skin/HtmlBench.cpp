// The web browser control's cost for a page of the html window: an HTML
// page of 200 paragraphs with a few styles (headings, bold, italic,
// coloured and indented text), from Navigate to the first complete paint
// of the loaded page (read, parse, layout, paint), on the headless display,
// against the floor of the same text drawn by DrawText (word-wrapped, in
// one font) in one paint of a window of the same size. Both in this one
// process, the best of several runs each.
//
// Target: at most 5 x the floor.
#include "BenchRoot.h"

#include <platform/control_host.h>
#include <platform/controls.h>
#include <platform/user_headless.h>
#include <win/exdisp.h>
#include <win/gdi.h>
#include <win/oleauto.h>
#include <win/user.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;
constexpr int kParagraphs = 200;
constexpr int kWidth = 420, kHeight = 600;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The words of paragraph i.
std::string Sentence(int i)
{
    return "Paragraph " + std::to_string(i + 1) +
           " of the page: a screen saver shows moving pictures while the computer rests, and this text is long "
           "enough to wrap over a few lines of the window.";
}

std::string Page()
{
    std::string html = "<html><head><style>body { font-family: 'DejaVu Sans'; font-size: 13px; margin: 8px; }"
                       " h2 { color: #3a42aa; font-size: 16px; } .note { color: #6e768f; margin-left: 20px; }"
                       "</style></head><body>";
    for (int i = 0; i < kParagraphs; ++i) {
        if (i % 20 == 0)
            html += "<h2>Part " + std::to_string(i / 20 + 1) + "</h2>";
        html += std::string(i % 3 == 0 ? "<p class=\"note\">" : "<p>") + "<b>" + std::to_string(i + 1) + ".</b> <i>" +
                Sentence(i) + "</i></p>";
    }
    return html + "</body></html>";
}

std::string Text()
{
    std::string text;
    for (int i = 0; i < kParagraphs; ++i)
        text += Sentence(i) + "\n\n";
    return text;
}

// Counts the loads the control reports.
struct Loads : IDispatch {
    int count = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        ++count;
        return S_OK;
    }
};

// The floor's window: DrawText of the text in the font of the page.
std::string g_text;
HFONT g_font = nullptr;

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{8, 8, kWidth - 8, kHeight};
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ old = SelectObject(dc, g_font);
    DrawText(dc, g_text.c_str(), static_cast<int>(g_text.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

HWND Window(WNDPROC proc, const char* name)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    return CreateWindowEx(0, name, name, WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                          nullptr);
}

} // namespace

int main()
{
    ::setenv("LUMO_BACKEND", "headless", 1);
    const BenchRoot root("bench_html");
    if (!root.Ok())
        return 1;
    std::ofstream(root.Skin() / "page.htm", std::ios::binary) << Page();
    platform::InitControls();
    platform::InitHostedControls();

    // The floor: one paint of the whole text.
    g_text = Text();
    LOGFONT lf{};
    lf.lfHeight = -13;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
    g_font = CreateFontIndirect(&lf);
    HWND floor = Window(FloorProc, "BenchFloor");
    platform::headless::RunPending();
    double floorMs = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        InvalidateRect(floor, nullptr, TRUE);
        UpdateWindow(floor);
        floorMs = std::min(floorMs, Ms(Clock::now() - start));
    }
    DestroyWindow(floor);

    // The control: Navigate, then the message loop loads, lays out and
    // paints the page.
    HWND parent = Window(DefWindowProc, "BenchParent");
    Loads loads;
    HWND control = nullptr;
    IUnknown* unknown = nullptr;
    IWebBrowser2* browser = nullptr;
    if (FAILED(platform::CreateHostedControl(CLSID_WebBrowser, parent, RECT{0, 0, kWidth, kHeight}, WS_VISIBLE, 1,
                                             &loads, &control, &unknown)) ||
        FAILED(unknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)))) {
        std::fprintf(stderr, "bench_html: the browser control cannot be made\n");
        return 1;
    }
    const std::string address = platform::WindowsPathOf(root.Skin() / "page.htm");
    const std::u16string wide(address.begin(), address.end());
    BSTR url = SysAllocString(wide.c_str());
    double pageMs = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const int before = loads.count;
        const auto start = Clock::now();
        browser->Navigate(url, nullptr, nullptr, nullptr, nullptr);
        platform::headless::RunPending();
        pageMs = std::min(pageMs, Ms(Clock::now() - start));
        if (loads.count != before + 1) {
            std::fprintf(stderr, "bench_html: the page did not load\n");
            return 1;
        }
    }
    SysFreeString(url);
    browser->Release();
    unknown->Release();
    DestroyWindow(parent);
    DeleteObject(g_font);

    std::printf("html page of %d paragraphs: Navigate to first paint %.2f ms; DrawText of its text %.2f ms; ratio "
                "%.2f (target <= 5)\n",
                kParagraphs, pageMs, floorMs, pageMs / floorMs);
    return 0;
}
