// CWinApp: the application object. The program defines one static object
// of a subclass; the entry point runs its InitInstance, then Run (the
// message loop, which ends with WM_QUIT, posted when the main window is
// destroyed), then ExitInstance, whose result is the exit code.
#pragma once

#include <mfc/CObject.h>
#include <mfc/CWnd.h>

class CWinApp : public CObject {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // The command line after the program name.
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszAppName = nullptr;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    BOOL PumpMessage();

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;

private:
    friend int AfxWinMain();
    CString m_strAppName;
    CString m_strCmdLine;
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's instance: the one the programs' resources (icon 100,
// cursors 200 and 202) are loaded with.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Registers a window class unless a class of that name exists already.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);
// Enables the hosting of controls in windows (CWnd::CreateControl), and
// makes the window classes of the controls the layer offers.
void AfxEnableControlContainer();
// The program entry: InitInstance, Run, ExitInstance of the application
// object. The library platform_mfc_main holds a main() that calls it.
int AfxWinMain();
