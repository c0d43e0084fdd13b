// The floor of bench_setup's start-up figure: a program packed in place of
// the setup program and started by the starter the same way, that does the
// least a setup window must do: it takes the setup mutex, loads the face
// bitmap from its Data folder, maps a window of the installer window's size
// in the middle of the screen and paints the bitmap into it once. It then
// waits until the window is closed (or the benchmark ends it).
#include <lumo_mfc/CPicture.h>
#include <mfc/afxwin.h>
#include <win/handle.h>
#include <win/module.h>
#include <win/sync.h>

#include <string>

namespace {

constexpr int kWidth = 340;
constexpr int kHeight = 181;

class FloorWnd : public CWnd {
public:
    CPicture picture;

    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        picture.Draw(&dc, client, RECT{0, 0, picture.GetWidth(), picture.GetHeight()}, POINT{-1, -1});
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

class FloorApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_hMutex = ::CreateMutex(nullptr, TRUE, "RO Rodidudor Odov Mutex");
        char module[MAX_PATH] = {};
        const std::string path(module, ::GetModuleFileName(nullptr, module, MAX_PATH));
        const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
        if (!m_window.picture.Load((folder + "Data\\face.bmp").c_str()))
            return FALSE;
        WNDCLASS wc{};
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = "SetupFloor";
        ::RegisterClass(&wc);
        const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
        const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
        if (!m_window.CreateEx(0, "SetupFloor", "Setup floor", WS_POPUP, x, y, kWidth, kHeight, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = &m_window;
        m_window.ShowWindow(SW_SHOW);
        m_window.UpdateWindow();
        return TRUE;
    }

    int ExitInstance() override
    {
        m_pMainWnd = nullptr;
        if (m_hMutex)
            ::CloseHandle(m_hMutex);
        return 0;
    }

private:
    FloorWnd m_window;
    HANDLE m_hMutex = nullptr;
};

FloorApp theApp;

} // namespace
