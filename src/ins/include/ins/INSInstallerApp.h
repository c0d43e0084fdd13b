// INSInstallerApp: the setup program's application object. Its start-up
// makes sure only one setup program runs (the named mutex, which the
// starter waits on, is held for the program's whole life), prepares the
// module folder, the data folder name, the current folder, COM, the log and
// the report sink, builds and shows the installer window from the skin
// "face" and reads setup.ini; its shut-down destroys the window tree,
// closes the mutex and shuts the base library down. With LUMO_SETUP_SILENT=1
// (INSUnattended.h) it shows no window and no box: it installs at once and
// ends with the installation's exit code.
#pragma once

#include <ins/INSUnattended.h>

#include <base/LogFile.h>
#include <base/ReportSink.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <mfc/afxwin.h>

#include <memory>
#include <string>

// The name of the mutex the setup program holds and the starter waits on.
inline constexpr const char* kINSMutexName = "RO Rodidudor Odov Mutex";

class INSInstallerApp : public CWinApp {
public:
    INSInstallerApp();
    ~INSInstallerApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The common start-up: the framework, the base library, the paths, the
    // current folder, COM, the log, the report sink.
    BOOL InitLibraries();
    // Sets the module folder (the setup program's own) and the data folder
    // name, each followed by "\", and the log path in the module folder.
    void InitModulePaths(const char* dataFolderName);
    // The part of a path before its last "\" or "/"; empty without either.
    static std::string FolderOf(const std::string& path);

    // A text for the user at start-up: the standard message box, or lines
    // of the log (and standard output) in an unattended run.
    void Tell(const char* text);

    // The sink that shows an error text in the skin's attention box, or in
    // a standard message box when the skin has none to show.
    class SkinnedReportSink : public ReportSink {
    public:
        void Show(const char* text) override;
    };
    // The sink of an unattended run: the text's lines go to the log.
    class LoggedReportSink : public ReportSink {
    public:
        void Show(const char* text) override;
    };

    // Fields, in order.
    SkinnedReportSink m_reportSink;
    HANDLE m_hMutex = nullptr;
    std::unique_ptr<CLumoFrameWnd> m_pMainFrame;

protected:
    LogFile m_log;
    std::string m_strLogPath;
    bool m_bBaseLibrary = false;
    bool m_bCom = false;
    INSUnattendedSettings m_unattended;
    LoggedReportSink m_loggedSink;
    // The program's exit code (INSExitCode.h).
    int m_nResult = 0;
};
