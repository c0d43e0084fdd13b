// CWnd, the window device contexts and CWinApp on the headless display.
#include <mfc/afxwin.h>
#include <platform/user_headless.h>
#include <win/scrollbar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Log shared by the Probe handlers, in order of arrival. SetUp empties it, so a test sees only its
// own calls.
std::vector<std::string> g_calls;

// Window that logs each handler's name before passing the call on to CWnd, so the log keeps the
// order in which messages arrive even if the base sends more.
class Probe : public CWnd {
    DECLARE_DYNAMIC(Probe)

public:
    int created_width = 0;
    CPoint down;
    bool deleted_after_nc_destroy = false;

    int OnCreate(LPCREATESTRUCT cs) override
    {
        g_calls.push_back("OnCreate");
        created_width = cs->cx;
        return CWnd::OnCreate(cs);
    }
    void OnDestroy() override
    {
        g_calls.push_back("OnDestroy");
        CWnd::OnDestroy();
    }
    void OnNcDestroy() override
    {
        g_calls.push_back("OnNcDestroy");
        CWnd::OnNcDestroy();
    }
    // Only logs and deletes nothing, so a Probe can live on the stack or as a member and outlast
    // its window.
    void PostNcDestroy() override { g_calls.push_back("PostNcDestroy"); }
    void OnLButtonDown(UINT flags, CPoint point) override
    {
        g_calls.push_back("OnLButtonDown");
        down = point;
        CWnd::OnLButtonDown(flags, point);
    }
    void OnKeyDown(UINT key, UINT count, UINT flags) override
    {
        // Key code and repeat count go into the entry: one press of 'Q' gives "OnKeyDown 81 1".
        g_calls.push_back("OnKeyDown " + std::to_string(key) + " " + std::to_string(count));
        CWnd::OnKeyDown(key, count, flags);
    }
    void OnTimer(UINT_PTR id) override
    {
        // Timer 5 is the way out of the modal loop test; 42 becomes the result of RunModalLoop.
        if (id == 5)
            EndModalLoop(42);
        CWnd::OnTimer(id);
    }
    void OnPaint() override
    {
        // The paint DC validates the update area when it goes out of scope; without it WM_PAINT
        // would keep coming back.
        CPaintDC dc(this);
        RECT all;
        GetClientRect(&all);
        CBrush brush;
        brush.CreateSolidBrush(RGB(0, 128, 0));
        dc.FillRect(&all, &brush);
    }
    // TRUE claims the background is done, so the fill in OnPaint alone decides the colour that the
    // pixel test reads.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};
IMPLEMENT_DYNAMIC(Probe, CWnd)

class MfcWnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::UseVirtualClock(true);
        g_calls.clear();
    }
    void TearDown() override
    {
        // The hook goes first, because it may hold references to locals of the test body that has
        // just ended, and pumping messages could call it.
        platform::headless::SetIdleHook(nullptr);
        platform::headless::RunPending();
        MSG msg;
        // Empties the queue, WM_QUIT included, so that nothing left over ends a message loop of
        // the next test.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        CWnd::DeleteTempMap();
    }
};

TEST_F(MfcWnd, HandlersSeeCreationInputAndDestructionInOrder)
{
    Probe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP | WS_VISIBLE, 100, 100, 80, 60, nullptr, nullptr));
    EXPECT_EQ(probe.created_width, 80);
    EXPECT_EQ(CWnd::FromHandle(probe.m_hWnd), &probe);
    // Screen coordinates: with the window at (100, 100) and no border, (110, 120) becomes the
    // client point (10, 20) checked below.
    platform::headless::Click(110, 120);
    platform::headless::Key('Q');
    // The handlers run only when the queued input is dispatched here.
    platform::headless::RunPending();
    EXPECT_EQ(probe.down, CPoint(10, 20));
    EXPECT_TRUE(probe.DestroyWindow());
    EXPECT_EQ(probe.m_hWnd, nullptr) << "detached after the last message";
    std::vector<std::string> want = {"OnCreate",  "OnLButtonDown", "OnKeyDown 81 1",
                                     "OnDestroy", "OnNcDestroy",   "PostNcDestroy"};
    EXPECT_EQ(g_calls, want);
}

TEST_F(MfcWnd, RunTimeClassNames)
{
    Probe probe;
    EXPECT_STREQ(probe.GetRuntimeClass()->m_lpszClassName, "Probe");
    EXPECT_TRUE(probe.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(probe.IsKindOf(RUNTIME_CLASS(CObject)));
    // The kind check climbs from the object's class to its bases, so a plain CWnd is no Probe
    // although a Probe is a CWnd.
    CWnd plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(Probe)));
}

TEST_F(MfcWnd, FromHandleOfAForeignWindowIsTemporary)
{
    // Created through the plain API, so no CWnd object is attached. The call fails while the class
    // is unregistered, which depends on whether an earlier test made a CWnd.
    HWND plain = CreateWindowEx(0, "AfxWnd", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!plain) {
        // The default class exists once a CWnd was created.
        Probe p;
        p.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
        p.DestroyWindow();
        plain = CreateWindowEx(0, "AfxWnd", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ASSERT_TRUE(plain);
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_TRUE(temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    // The temporary object stays in the map until DeleteTempMap, so a second lookup gives the same
    // pointer.
    EXPECT_EQ(CWnd::FromHandle(plain), temp);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(plain)) << "a temporary object does not own its window";
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Subclassing routes the window's messages through the object.
    Probe probe;
    ASSERT_TRUE(probe.SubclassWindow(plain));
    // SendMessage returns after the window procedure has run, so the log can be read without
    // pumping messages.
    SendMessage(plain, WM_KEYDOWN, 'Z', 3);
    EXPECT_EQ(g_calls.back(), "OnKeyDown 90 3");
    // Hands the handle back and leaves the window alive; the same key sent again must then bypass
    // the object, and the test destroys the window itself.
    EXPECT_EQ(probe.UnsubclassWindow(), plain);
    g_calls.clear();
    SendMessage(plain, WM_KEYDOWN, 'Z', 3);
    EXPECT_TRUE(g_calls.empty());
    DestroyWindow(plain);
}

TEST_F(MfcWnd, EnableScrollBarCtrlShowsAndEnablesTheBar)
{
    Probe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr));
    probe.ShowScrollBar(SB_VERT, TRUE);
    // Starts from a bar that is both disabled and hidden, so the call below has two things to
    // undo.
    ASSERT_TRUE(EnableScrollBar(probe, SB_VERT, ESB_DISABLE_BOTH));
    probe.ShowScrollBar(SB_VERT, FALSE);

    probe.EnableScrollBarCtrl(SB_VERT, TRUE);
    EXPECT_TRUE(probe.GetStyle() & WS_VSCROLL);
    // EnableScrollBar returns FALSE when the arrows are already in the state asked for, so FALSE
    // here proves that EnableScrollBarCtrl had enabled them.
    EXPECT_FALSE(EnableScrollBar(probe, SB_VERT, ESB_ENABLE_BOTH)) << "already enabled";

    probe.EnableScrollBarCtrl(SB_VERT, FALSE);
    EXPECT_FALSE(probe.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(EnableScrollBar(probe, SB_VERT, ESB_DISABLE_BOTH)) << "already disabled";
    probe.DestroyWindow();
}

TEST_F(MfcWnd, ScrollHandlersGetTheirSourceOnlyWhenItIsAScrollBar)
{
    struct Scrolled : CWnd {
        std::vector<CScrollBar*> sources;
        void OnVScroll(UINT, UINT, CScrollBar* bar) override { sources.push_back(bar); }
    } target;
    ASSERT_TRUE(target.CreateEx(0, nullptr, "target", WS_POPUP, 0, 0, 80, 60, nullptr, nullptr));
    CScrollBar bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, "bar", WS_POPUP, 0, 0, 10, 60, nullptr, nullptr));
    Probe other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Sends no source, a scroll bar and an ordinary window. The last has a permanent CWnd too, so
    // only its class can tell it from the bar, and the handler must get null for it.
    for (HWND source : {static_cast<HWND>(nullptr), bar.m_hWnd, other.m_hWnd})
        target.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(source));
    EXPECT_EQ(target.sources, (std::vector<CScrollBar*>{nullptr, &bar, nullptr}));
    other.DestroyWindow();
    bar.DestroyWindow();
    target.DestroyWindow();
}

TEST_F(MfcWnd, ModalLoopEndsByEndModalLoopOrWhenItsWindowIsDestroyed)
{
    Probe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "modal", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    probe.SetTimer(5, 100, nullptr);
    EXPECT_EQ(probe.RunModalLoop(), 42) << "ended from OnTimer on the virtual clock";
    // Left running, the timer would end the second loop with 42 before the idle hook could destroy
    // the window.
    probe.KillTimer(5);

    int idle = 0;
    // Copied because m_hWnd is null once the window is gone, while the hook and the IsWindow check
    // still need the handle.
    HWND hwnd = probe.m_hWnd;
    platform::headless::SetIdleHook([&] {
        // Destroys the window on the third idle call only; later calls move the counter past 3 and
        // do nothing.
        if (++idle == 3)
            DestroyWindow(hwnd);
    });
    probe.RunModalLoop();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(probe.m_hWnd, nullptr);
}

TEST_F(MfcWnd, PaintDcPaintsTheUpdateAreaAndWindowDcOfNullIsTheScreen)
{
    Probe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "paint", WS_POPUP | WS_VISIBLE, 500, 500, 20, 20, nullptr, nullptr));
    platform::headless::RunPending();
    EXPECT_EQ(platform::headless::ScreenPixel(505, 505), 0x008000u);
    {
        CWindowDC screen(nullptr);
        ASSERT_TRUE(screen.GetSafeHdc());
        // DSTINVERT flips every colour bit: 0x008000 becomes 0xFF7FFF. The second call flips the
        // same square back, so the screen is left as it was.
        screen.PatBlt(500, 500, 4, 4, DSTINVERT);
        EXPECT_EQ(platform::headless::ScreenPixel(501, 501), 0xFF7FFFu);
        screen.PatBlt(500, 500, 4, 4, DSTINVERT);
    }
    {
        CClientDC client(&probe);
        EXPECT_TRUE(client.GetSafeHdc());
    }
    probe.DestroyWindow();
}

// Application whose flags steer InitInstance, so a test must set them before it calls AfxWinMain.
// Constructing it makes it the object that AfxGetApp returns.
class App : public CWinApp {
public:
    bool make_window = false;
    bool close_at_once = true;
    bool exited = false;
    Probe window;
    BOOL InitInstance() override
    {
        if (make_window) {
            window.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr);
            m_pMainWnd = &window;
            // The message is posted, not sent, so the window closes only when the message loop
            // runs after InitInstance has returned.
            if (close_at_once)
                window.PostMessage(WM_CLOSE);
        }
        return TRUE;
    }
    int ExitInstance() override
    {
        exited = true;
        return CWinApp::ExitInstance();
    }
};

TEST_F(MfcWnd, ApplicationEndsAtOnceWithoutAMainWindow)
{
    App app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(app.exited);
    ASSERT_NE(app.m_lpCmdLine, nullptr);
    EXPECT_TRUE(app.LoadCursor(200));
    EXPECT_TRUE(app.LoadCursor(202));
    EXPECT_TRUE(app.LoadStandardCursor(IDC_SIZEWE));
    EXPECT_TRUE(app.LoadIcon(100));
    EXPECT_EQ(AfxGetInstanceHandle(), app.m_hInstance);

    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TwiceRegistered";
    EXPECT_TRUE(AfxRegisterClass(&wc));
    // RegisterClass would fail on the second call; AfxRegisterClass reports success for a name
    // that is already registered.
    EXPECT_TRUE(AfxRegisterClass(&wc)) << "an existing class is fine";
}

TEST_F(MfcWnd, ApplicationRunsUntilTheMainWindowCloses)
{
    App app;
    app.make_window = true;
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(app.exited);
    // Closing the window detaches it and clears the main window pointer as well, although the
    // Probe object itself still exists.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.window.m_hWnd, nullptr);
}

TEST_F(MfcWnd, IdleWorkRunsUntilOnIdleWantsNoMore)
{
    struct IdleApp : App {
        std::vector<LONG> calls;
        BOOL OnIdle(LONG count) override
        {
            calls.push_back(count);
            CWinApp::OnIdle(count);
            // Counts 0 and 1 ask for another call and 2 declines, so a round of idle work is 0, 1,
            // 2.
            return count < 2;
        }
    } app;
    app.make_window = true;
    app.close_at_once = false;
    // Points at the member instead of copying it, since the handle is still null until
    // InitInstance creates the window.
    HWND* main = &app.window.m_hWnd;
    platform::headless::SetIdleHook([main] { ::PostMessage(*main, WM_CLOSE, 0, 0); });
    EXPECT_EQ(AfxWinMain(), 0);
    // There may be more than three calls, because counting starts again at 0 after further
    // messages; only the first round is compared exactly.
    ASSERT_GE(app.calls.size(), 3u);
    EXPECT_EQ(std::vector<LONG>(app.calls.begin(), app.calls.begin() + 3), (std::vector<LONG>{0, 1, 2}));
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), 3), 0) << "no idle call after OnIdle said FALSE";
}

} // namespace
