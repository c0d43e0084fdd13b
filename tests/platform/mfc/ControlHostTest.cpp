// Control hosting on the headless display: CWnd::CreateControl makes the
// web browser control the object's window once AfxEnableControlContainer
// ran, GetControlUnknown gives its IUnknown, and its events reach the event
// sink map of the window (or, for events it does not handle, its parent's).
#include <mfc/afxwin.h>
#include <platform/paths.h>
#include <platform/user_headless.h>
#include <test_support/TestRoot.h>
#include <win/exdisp.h>
#include <win/exdispid.h>
#include <win/oleauto.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The address of a NavigateComplete2, from its arguments (ASCII is enough).
std::string AddressOf(DISPPARAMS* params)
{
    std::string out;
    if (params && params->cArgs == 2 && params->rgvarg[0].vt == (VT_VARIANT | VT_BYREF))
        for (const OLECHAR* c = params->rgvarg[0].pvarVal->bstrVal; c && *c; ++c)
            out += static_cast<char>(*c);
    return out;
}

// Handles NavigateComplete2 of its control 0xE900.
class Host : public CWnd {
public:
    std::vector<std::string> completed;
    BOOL OnNavigateComplete2(DISPPARAMS* params)
    {
        completed.push_back(AddressOf(params));
        return TRUE;
    }

protected:
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override
    {
        static const AFX_EVENTSINKMAP_ENTRY entries[] = {
            {0xE900, DISPID_NAVIGATECOMPLETE2, static_cast<AFX_EVENTSINK_HANDLER>(&Host::OnNavigateComplete2)}};
        static const AFX_EVENTSINKMAP map{CWnd::GetEventSinkMap(), entries};
        return &map;
    }
};

// The container: handles the events of its control 5.
class Container : public Host {
protected:
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override
    {
        static const AFX_EVENTSINKMAP_ENTRY entries[] = {
            {5, DISPID_NAVIGATECOMPLETE2, static_cast<AFX_EVENTSINK_HANDLER>(&Container::OnNavigateComplete2)}};
        static const AFX_EVENTSINKMAP map{nullptr, entries};
        return &map;
    }
};

void Navigate(CWnd& wnd, const std::string& address)
{
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(wnd.GetControlUnknown()->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)), S_OK);
    const std::u16string wide(address.begin(), address.end());
    BSTR url = SysAllocString(wide.c_str());
    EXPECT_EQ(browser->Navigate(url, nullptr, nullptr, nullptr, nullptr), S_OK);
    SysFreeString(url);
    browser->Release();
}

TEST(ControlHost, CreatesControlsWhoseEventsReachTheEventSinkMaps)
{
    platform::headless::UseVirtualClock(true);
    const std::filesystem::path folder = lumo::test::MakeScratchFolder("host");
    std::ofstream(folder / "page.htm") << "<p>Page</p>";
    const std::string page = platform::WindowsPathOf(folder / "page.htm");

    Container container;
    ASSERT_TRUE(container.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    const RECT rect{10, 10, 190, 90};
    Host host;
    EXPECT_FALSE(host.CreateControl(CLSID_WebBrowser, nullptr, WS_CHILD, rect, &container, 0xE900))
        << "hosting is off until AfxEnableControlContainer";
    AfxEnableControlContainer();
    EXPECT_FALSE(host.CreateControl(IID_IDispatch, nullptr, WS_CHILD, rect, &container, 0xE900));
    EXPECT_EQ(host.m_hWnd, nullptr);
    EXPECT_EQ(host.GetControlUnknown(), nullptr);

    ASSERT_TRUE(host.CreateControl(CLSID_WebBrowser, nullptr, WS_CHILD | WS_VISIBLE, rect, &container, 0xE900));
    EXPECT_EQ(CWnd::FromHandlePermanent(host.m_hWnd), &host);
    EXPECT_EQ(::GetParent(host.m_hWnd), container.m_hWnd);
    ASSERT_NE(host.GetControlUnknown(), nullptr);
    Navigate(host, page);
    platform::headless::RunPending();
    EXPECT_EQ(host.completed, std::vector<std::string>{page});
    EXPECT_TRUE(container.completed.empty());

    // A control whose window has no entry for it: the container's map.
    Host other;
    ASSERT_TRUE(other.CreateControl(CLSID_WebBrowser, nullptr, WS_CHILD, rect, &container, 5));
    Navigate(other, page);
    platform::headless::RunPending();
    EXPECT_TRUE(other.completed.empty());
    EXPECT_EQ(container.completed, std::vector<std::string>{page});

    // The control goes with its window.
    IUnknown* control = host.GetControlUnknown();
    control->AddRef();
    host.DestroyWindow();
    EXPECT_EQ(host.GetControlUnknown(), nullptr);
    EXPECT_EQ(control->Release(), 0u);
}

} // namespace
