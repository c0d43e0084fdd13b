// CWinApp: the one application object, its message loop and the program
// entry.
#include <mfc/CDC.h>
#include <mfc/CGdiObject.h>
#include <mfc/CWinApp.h>

#include <platform/controls.h>
#include <platform/report.h>
#include <win/kernel.h>

#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CObject)

namespace {

CWinApp* g_app = nullptr;

// The command line without the program name, by the Windows rules: a quoted
// name ends at the closing quote, an unquoted one at the first blank.
const char* AfterProgramName(const char* line)
{
    if (!line)
        return "";
    const char* p = line;
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            ++p;
        if (*p == '"')
            ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

std::string ProgramBaseName()
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileName(nullptr, path, MAX_PATH))
        return "Application";
    std::string name = path;
    auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    return name;
}

// The program's module; the programs' resources need a non-null instance.
HINSTANCE ModuleInstance()
{
    HINSTANCE module = GetModuleHandle(nullptr);
    return module ? module : reinterpret_cast<HINSTANCE>(1);
}

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (g_app)
        platform::Report("mfc", "CWinApp: a second application object is ignored");
    else
        g_app = this;
    if (lpszAppName)
        m_strAppName = lpszAppName;
    m_pszAppName = lpszAppName;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG)
{
    // Temporary objects made by FromHandle live until the loop is idle.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return FALSE;
}

BOOL CWinApp::PumpMessage()
{
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        m_nExitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    return TRUE;
}

int CWinApp::Run()
{
    // Without a main window there is nothing to run the loop for.
    if (!m_pMainWnd)
        ::PostQuitMessage(0);
    LONG idle_count = 0;
    for (;;) {
        // Idle work while the queue is empty, until OnIdle wants no more;
        // then GetMessage waits.
        MSG msg;
        while (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idle_count++))
                break;
        }
        if (!PumpMessage())
            return ExitInstance();
        idle_count = 0;
    }
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursor(m_hInstance, MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursor(m_hInstance, lpszResourceName);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursor(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(nIDResource));
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_app && g_app->m_hInstance ? g_app->m_hInstance : ModuleInstance();
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    if (!lpWndClass)
        return FALSE;
    WNDCLASS existing;
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClass(lpWndClass) != 0;
}

int AfxWinMain()
{
    CWinApp* app = g_app;
    if (!app) {
        platform::Report("mfc", "AfxWinMain: the program has no application object");
        return 1;
    }
    // The EDIT class, the frame scroll bars and the windowed message box
    // exist before the program's first window.
    platform::InitControls();
    app->m_hInstance = ModuleInstance();
    app->m_strCmdLine = AfterProgramName(GetCommandLine());
    app->m_lpCmdLine = const_cast<LPTSTR>(static_cast<LPCTSTR>(app->m_strCmdLine));
    if (!app->m_pszAppName) {
        app->m_strAppName = ProgramBaseName().c_str();
        app->m_pszAppName = app->m_strAppName;
    }
    if (!app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        // Whatever the failed start-up left in the queue is dropped.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        return app->ExitInstance();
    }
    return app->Run();
}
