// INSSaverFrameWnd: the setup program's main window, a skinned frame built
// from the skin "face". The skin decides what the window shows; this class
// decides what its windows do, by the idents they report: the title-bar
// buttons, help and About texts, the maker's web page, the folder browser,
// the options page and the Install button, which runs the install
// procedure. After a successful installation the window closes itself and
// opens the product's Start-menu folder.
#pragma once

#include <ins/INSSettings.h>
#include <it/ITRegSetup.h>
#include <lumo_mfc/CLumoFrameWnd.h>

#include <string>

// The idents of the installer window's skin windows.
#define INS_ID_TITLE_BUTTONS 100 // 100 to 103: About, minimise, maximise, close
#define INS_ID_ABOUT 104
#define INS_ID_WEB_PAGE 105
#define INS_ID_PAGES 300
#define INS_ID_HELP 301
#define INS_ID_OPTIONS_TABS 1202
#define INS_ID_FOLDER_FIELD 1500
#define INS_ID_BROWSE 1501
#define INS_ID_DESKTOP_ROW 1502
#define INS_ID_INSTALL 1503
#define INS_ID_PROGRESS 1504

class INSSaverFrameWnd : public CLumoFrameWnd {
    DECLARE_DYNAMIC(INSSaverFrameWnd)

public:
    INSSaverFrameWnd();

    BOOL DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset) override;

    // Fills the setup description and the addresses of its SUPPORT group
    // from "setup.ini" of the current folder; raises "ReadSetupIni" when it
    // cannot.
    void ReadSetupIni();
    // The install procedure, run by a release on the Install button.
    void OnInstallStart(CLumoWnd* pSender);
    // The help text of a page (-1: the page shown by window 300) in the
    // info box; pages without help show nothing.
    void ShowInfo(int nPage);
    void ShowAbout();
    // The shell's folder browser; the chosen folder goes into the folder
    // field of the options page. TRUE when a folder was chosen.
    BOOL BrowseInstallFolder();
    void OnFrameTitleButtons(int nIdent);
    // The installer's own keys: F1 shows the help of the page.
    void OnKey(UINT key, UINT flags);

    // Fields, in order.
    bool m_bDesktopIcon = true;
    CString m_strInstallFolder;
    bool m_bInstalled = false;
    ITRegSetup m_setup;
    CString m_strProgramsFolder;
    // The addresses of setup.ini's SUPPORT group.
    INSSettings m_settings;

    // Message handling added to the frame's.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void OnClose() override;

private:
    // The edit control that shows the installation folder on the options
    // page: the third child of the first child of window 1500.
    CWnd* FolderField();
    void SetFolderField(const char* path);
    // Reads the options page back into the fields (a page change from it is
    // requested), and fills it from them (it was selected).
    void ReadOptionsPage();
    void FillOptionsPage();
    // Shows the part of the product extracted so far on window 1504.
    void ShowProgress(ULONGLONG done, ULONGLONG total);

    // True while the install procedure runs: a second Install release is
    // ignored then, and no input acts on the window.
    bool m_bInstalling = false;
    // The install procedure's boxes and progress bar on this window.
    class WindowObserver;
};
