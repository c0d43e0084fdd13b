// AfxMessageBox: the standard message box owned by the main window (or the
// active window before there is one), captioned with the application name.
#include <mfc/AfxMessageBox.h>
#include <mfc/CWinApp.h>

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->m_hWnd : ::GetActiveWindow();
    CWinApp* app = AfxGetApp();
    LPCTSTR caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    return ::MessageBox(owner, lpszText, caption, nType);
}
