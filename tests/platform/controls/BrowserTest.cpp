// The web browser control on the headless display: pages of the machine's
// files load from the message loop and are reported to the event sink;
// addresses of the web go to the shell, from Navigate and from links; tall
// pages scroll with the wheel and the keys; pages that cannot be shown, or
// that are broken, show an error page or what they can, and nothing breaks.
#include "Fixture.h"

#include <platform/control_host.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>
#include <win/exdisp.h>
#include <win/exdispid.h>
#include <win/objbase.h>
#include <win/oleauto.h>
#include <win/scrollbar.h>
#include <win/stringapiset.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

// The control's event sink: the events it gets, with the address of each
// NavigateComplete2.
struct EventSink : IDispatch {
    // The count starts at 1 for the fixture, which holds the sink as a plain member. Release
    // therefore only counts and deletes nothing, and a value of 1 means that nobody else holds the
    // sink.
    ULONG refs = 1;
    std::vector<std::pair<DISPID, std::string>> events;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // COM passes event arguments in reverse order, so rgvarg[0] is the last one, the address as a
    // reference to a BSTR variant, and rgvarg[1] is the browser object. An event of another shape
    // is recorded with an empty address.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        std::string url;
        if (params && params->cArgs == 2 && params->rgvarg[0].vt == (VT_VARIANT | VT_BYREF) &&
            params->rgvarg[0].pvarVal->vt == VT_BSTR && params->rgvarg[1].vt == VT_DISPATCH) {
            BSTR text = params->rgvarg[0].pvarVal->bstrVal;
            const int units = static_cast<int>(SysStringLen(text));
            // One UTF-16 unit needs at most three bytes of UTF-8, and a surrogate pair needs four
            // for its two units, so 10 units get a buffer of 30 bytes. The second resize cuts it
            // to the bytes written.
            url.resize(static_cast<size_t>(units) * 3);
            url.resize(static_cast<size_t>(
                WideCharToMultiByte(CP_UTF8, 0, text, units, url.data(), static_cast<int>(url.size()), nullptr,
                                    nullptr)));
        }
        // Events are kept whatever their id, so the tests that compare the number of events also
        // notice ones they did not expect.
        events.emplace_back(id, url);
        return S_OK;
    }
};

class BrowserTest : public lumo::test::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        platform::InitHostedControls();
        folder_ = lumo::test::MakeScratchFolder("pages");
        parent_ = MakeParent(100, 100, 320, 240);
    }
    void TearDown() override
    {
        // Each pointer holds a reference of its own. It is null when the test let go of it itself
        // or never made the control.
        if (browser_)
            browser_->Release();
        if (control_)
            control_->Release();
        // Messages still queued after the release run first, so the reference count below is read
        // once the control has had its chance to finish.
        headless::RunPending();
        EXPECT_EQ(sink_.refs, 1u) << "the control keeps the event sink";
        ControlsTest::TearDown();
    }

    // The control over the whole parent, its page not loaded yet.
    void Make()
    {
        const RECT rect{0, 0, 320, 240};
        ASSERT_EQ(platform::CreateHostedControl(CLSID_WebBrowser, parent_, rect, WS_VISIBLE, 0xE900, &sink_, &window_,
                                                &control_),
                  S_OK);
        // QueryInterface adds a reference, so browser_ and control_ must both be released before
        // the control can go away.
        ASSERT_EQ(control_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)), S_OK);
        // The page is drawn in a child of the control's window. Visibility, scrolling, clicks and
        // pixels are checked on this child, not on window_.
        view_ = GetWindow(window_, GW_CHILD);
        ASSERT_NE(view_, nullptr);
    }
    // Writes a file into the scratch folder and returns its Windows path. The stream is a
    // temporary, so the file is flushed and closed at the end of the statement, before anyone
    // navigates to it. Binary mode keeps the bytes as given.
    std::string Put(const std::string& name, const std::string& text)
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return platform::WindowsPathOf(folder_ / name);
    }
    HRESULT Navigate(const std::string& address)
    {
        // Each byte becomes one UTF-16 unit, which is right for ASCII only, so addresses passed
        // here must be ASCII.
        std::u16string wide(address.begin(), address.end());
        BSTR url = SysAllocString(wide.c_str());
        VARIANT flags, empty;
        VariantInit(&flags);
        VariantInit(&empty);
        flags.vt = VT_I4;
        flags.lVal = 0;
        const HRESULT hr = browser_->Navigate(url, &flags, &empty, &empty, &empty);
        // The caller owns a BSTR passed as an input argument, so it is freed here whether or not
        // Navigate succeeded.
        SysFreeString(url);
        return hr;
    }
    // Whether the view shows a pixel of the colour.
    bool Shows(std::uint32_t colour)
    {
        // Pending loading and painting must happen before the screen is copied, or the image would
        // show the state before the last step.
        headless::RunPending();
        const platform::Image image = headless::ScreenImage();
        RECT r{};
        GetWindowRect(view_, &r);
        // The window rectangle is in screen coordinates and is clipped to the image. One exact
        // match is enough, so blended pixels at the edges of letters do not count.
        for (int y = std::max<LONG>(r.top, 0); y < r.bottom && y < image.height; ++y)
            for (int x = std::max<LONG>(r.left, 0); x < r.right && x < image.width; ++x)
                if (image.At(x, y) == colour)
                    return true;
        return false;
    }
    int Scrolled() { return GetScrollPos(view_, SB_VERT); }

    fs::path folder_;
    HWND parent_ = nullptr;
    EventSink sink_;
    HWND window_ = nullptr;
    HWND view_ = nullptr;
    IUnknown* control_ = nullptr;
    IWebBrowser2* browser_ = nullptr;
};

// The colour of the error page's heading.
constexpr std::uint32_t kErrorRed = 0xA02020;

TEST_F(BrowserTest, LoadsAPageFromTheMessageLoopAndReportsIt)
{
    HWND none = nullptr;
    IUnknown* other = nullptr;
    // An interface id names no control class, so creation has to fail with the class error instead
    // of making a window.
    EXPECT_EQ(platform::CreateHostedControl(IID_IDispatch, parent_, RECT{0, 0, 9, 9}, 0, 1, nullptr, &none, &other),
              REGDB_E_CLASSNOTREG);
    Make();
    // The id passed to CreateHostedControl becomes the child window id of the control's outer
    // window.
    EXPECT_EQ(GetWindowLongPtr(window_, GWLP_ID), 0xE900);
    EXPECT_FALSE(GetWindowLong(view_, GWL_STYLE) & WS_VISIBLE) << "no page yet: the view is hidden";
    const std::string page = Put("start.htm", "<html><body style=\"background: #ff0000\"><p>Hello</p></body></html>");
    ASSERT_EQ(Navigate(page), S_OK);
    EXPECT_TRUE(sink_.events.empty()) << "the page loads from the message loop";
    headless::RunPending();
    ASSERT_EQ(sink_.events.size(), 1u);
    EXPECT_EQ(sink_.events[0].first, DISPID_NAVIGATECOMPLETE2);
    EXPECT_EQ(sink_.events[0].second, page);
    EXPECT_TRUE(GetWindowLong(view_, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(Shows(0xFF0000));
    // One reference is the fixture's own, the other is held by the control while it lives.
    EXPECT_EQ(sink_.refs, 2u);

    // The last reference takes the windows along and lets go of the sink.
    browser_->Release();
    // Clearing the pointer keeps TearDown from releasing it again. The window must survive this
    // step, since control_ still holds a reference.
    browser_ = nullptr;
    EXPECT_TRUE(IsWindow(window_));
    control_->Release();
    control_ = nullptr;
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(sink_.refs, 1u);
}

// An opener that records the address it is given.
class BrowserShellTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        record_ = folder_ / "opened.txt";
        const fs::path script = folder_ / "opener.sh";
        // The script appends its first argument as one line, so earlier addresses stay in the
        // record and their order can be checked. The temporary stream closes the file before it is
        // made executable.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record_.string() << "'\n";
        ::chmod(script.c_str(), 0755);
        setenv("LUMO_OPEN_COMMAND", script.c_str(), 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the variable is removed to keep later
        // tests from using this opener.
        unsetenv("LUMO_OPEN_COMMAND");
        BrowserTest::TearDown();
    }
    // What the opener got, once it got `lines` addresses.
    std::string Opened(size_t lines)
    {
        std::string text;
        // The opener is a separate process, so running the message loop cannot wait for it. The
        // file is polled up to 300 times, 10 ms apart, for about three seconds. After that the
        // text found so far is returned and the caller's comparison fails.
        for (int i = 0; i < 300; ++i) {
            std::ifstream in(record_);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
            // The newline ends each record, so a line that is only partly written is not counted.
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }
    void ClickAt(int x, int y)
    {
        // The point is given in client coordinates of the view. The mouse move is handled before
        // the click, so the view knows what lies under the pointer when the button goes down.
        const POINT p = Screen(view_, x, y);
        headless::MoveMouse(p.x, p.y);
        headless::RunPending();
        headless::Click(p.x, p.y);
        headless::RunPending();
    }
    fs::path record_;
};

TEST_F(BrowserShellTest, WebAddressesGoToTheShellAndPagesOfTheMachineLoadHere)
{
    Make();
    ASSERT_EQ(Navigate("https://example.org/news"), S_OK);
    headless::RunPending();
    EXPECT_TRUE(sink_.events.empty()) << "nothing is fetched";
    EXPECT_EQ(Opened(1), "https://example.org/news\n");

    // With no body margin, the first link covers y 0 to 49 and the second y 50 to 99, so clicks at
    // y 20 and y 70 hit one each.
    const std::string style = "style=\"display: block; height: 50px\"";
    const std::string page = Put("links.htm", "<body style=\"margin: 0\"><a href=\"http://example.org/more\" " + style +
                                                  ">More</a><a href=\"second.htm#end\" " + style + ">Next</a></body>");
    const std::string second = Put("second.htm", "<p>Second</p><p id=\"end\">End</p>");
    ASSERT_EQ(Navigate(page), S_OK);
    headless::RunPending();
    ASSERT_EQ(sink_.events.size(), 1u);
    ClickAt(20, 20);
    EXPECT_EQ(Opened(2), "https://example.org/news\nhttp://example.org/more\n");
    // Following a web link leaves the page in place: the count stays at 1 because no navigation
    // took place in the control.
    EXPECT_EQ(sink_.events.size(), 1u);
    ClickAt(20, 70);
    ASSERT_EQ(sink_.events.size(), 2u);
    // The relative link is resolved against the folder of the current page, and the reported
    // address is the plain path, without "#end".
    EXPECT_EQ(sink_.events[1].second, second);
}

TEST_F(BrowserTest, TallPagesScrollWithTheWheelAndTheKeys)
{
    Make();
    ASSERT_EQ(Navigate(Put("short.htm", "<p>One line</p>")), S_OK);
    headless::RunPending();
    SetFocus(view_);
    headless::Wheel(-1);
    headless::RunPending();
    EXPECT_EQ(Scrolled(), 0);

    // Without a margin the content is exactly 2000 pixels high, which makes the furthest scroll
    // position 2000 less the height of the client area.
    ASSERT_EQ(Navigate(Put("tall.htm", "<body style=\"margin: 0\"><div style=\"height: 2000px\">x</div></body>")),
              S_OK);
    headless::RunPending();
    RECT client{};
    GetClientRect(view_, &client);
    EXPECT_LT(client.right, 320) << "the scroll bar takes its place";
    headless::Wheel(-1);
    headless::RunPending();
    // One wheel notch moves 48 pixels, and the Down key then adds 40, giving 88.
    EXPECT_EQ(Scrolled(), 48);
    headless::Key(VK_DOWN);
    headless::RunPending();
    EXPECT_EQ(Scrolled(), 88);
    headless::Key(VK_END);
    headless::RunPending();
    EXPECT_EQ(Scrolled(), 2000 - client.bottom);
    // Both inputs are queued before the loop runs. Home decides the result, however far the wheel
    // moved the page up from its end.
    headless::Wheel(1);
    headless::Key(VK_HOME);
    headless::RunPending();
    EXPECT_EQ(Scrolled(), 0);
}

// Pages that cannot be shown give the error page; broken ones show what
// they can; the control reports each and goes on working.
TEST_F(BrowserTest, BrokenPagesDoNotBreakTheControl)
{
    Make();
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<div>";
    std::string noise;
    // The step 7919 is odd, so the remainders run through all 256 byte values, zero included,
    // before they repeat: 0, 239, 222 and so on.
    for (int i = 0; i < 20000; ++i)
        noise += static_cast<char>((i * 7919) % 256);
    // The two sheets import each other and one import has no file. Loading has to end, and the
    // green background of a.css must still apply.
    Put("a.css", "@import url(b.css); body { background: #00ff00 }");
    Put("b.css", "@import \"a.css\"; @import url(missing.css);");
    Put("fake.png", "\x89PNG not really");
    struct Case {
        const char* what;
        std::string address;
        bool error;
        std::uint32_t colour; // a colour the page shows, or 0
    } cases[] = {
        {"missing page", platform::WindowsPathOf(folder_ / "none.htm"), true, 0},
        {"folder", platform::WindowsPathOf(folder_), true, 0},
        {"ten megabytes", Put("huge.htm", std::string(10 << 20, 'x')), true, 0},
        {"deeply nested", Put("nested.htm", nested), true, 0},
        {"bytes that are no HTML", Put("noise.htm", noise), false, 0},
        {"missing and false pictures",
         Put("pictures.htm", "<body style=\"background: #0000ff\"><img src=\"nothing.png\"><img src=\"fake.png\">"
                             "<img src=\"https://example.org/x.png\"><div style=\"background: url(none.bmp)\">x</div>"),
         false, 0x0000FF},
        {"style sheets that import each other",
         Put("loop.htm", "<link rel=\"stylesheet\" href=\"a.css\"><style>@import url(b.css);</style><p>x</p>"), false,
         0x00FF00},
    };
    // One control takes all the cases in turn, so each case also proves that the one before left
    // it usable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink_.events.clear();
        // Navigate succeeds even for a missing file. The failure shows only in the page, and the
        // navigation is still reported once.
        ASSERT_EQ(Navigate(c.address), S_OK);
        headless::RunPending();
        ASSERT_EQ(sink_.events.size(), 1u);
        // The comparison works both ways: pages marked as errors must show the red, and the others
        // must not.
        EXPECT_EQ(Shows(kErrorRed), c.error);
        if (c.colour) {
            EXPECT_TRUE(Shows(c.colour));
        }
    }
}

} // namespace
