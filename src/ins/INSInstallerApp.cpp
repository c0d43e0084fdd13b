/*
 * Starts and ends the installer process. InitInstance claims a named mutex, brings up the
 * libraries, the log and the report sink, then either runs the unattended installation or shows
 * the skinned main window. It keeps the exit code in m_nResult as it goes; ExitInstance takes down
 * what was set up and returns that code.
 */
#include <ins/INSInstallerApp.h>

#include <ins/INSExitCode.h>
#include <ins/INSSaverFrameWnd.h>
#include <ins/INSSettings.h>

#include <base/Exception.h>
#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <mfc/AfxMessageBox.h>
#include <win/error.h>
#include <win/folders.h>
#include <win/handle.h>
#include <win/module.h>
#include <win/objbase.h>
#include <win/sync.h>

#include <wx/init.h>

INSInstallerApp::INSInstallerApp() = default;

INSInstallerApp::~INSInstallerApp()
{
    // The globals may point at members of this object, so they are cleared before those members
    // die. A sink or log that someone else set is left alone.
    if (g_pReportSink == &m_reportSink || g_pReportSink == &m_loggedSink)
        g_pReportSink = nullptr;
    if (g_pCurrentLog == &m_log)
        g_pCurrentLog = nullptr;
}

void INSInstallerApp::SkinnedReportSink::Show(const char* text)
{
    CLumoAttentionBoxWnd box;
    if (!box.Show(text, nullptr))
        AfxMessageBox(text, MB_OK);
}

void INSInstallerApp::LoggedReportSink::Show(const char* text) { INSTellLines(text); }

void INSInstallerApp::Tell(const char* text)
{
    if (m_unattended.silent)
        INSTellLines(text);
    else
        AfxMessageBox(text, MB_OK);
}

std::string INSInstallerApp::FolderOf(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/");
    // "C:\Setup\setup.exe" gives "C:\Setup", without the separator; a path with no separator gives
    // an empty string.
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

void INSInstallerApp::InitModulePaths(const char* dataFolderName)
{
    char module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileName(nullptr, module, MAX_PATH);
    const std::string folder = FolderOf(std::string(module, length)) + "\\";
    CLumoPaths::SetModuleFolder(folder.c_str());
    CLumoPaths::SetDataFolderName((std::string(dataFolderName) + "\\").c_str());
    m_strLogPath = folder + "log.txt";
}

BOOL INSInstallerApp::InitLibraries()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    if (!wxInitialize()) {
        Tell("Application library failed to initialize");
        return FALSE;
    }
    // This flag and m_bCom record what was really started, so ExitInstance ends just that.
    m_bBaseLibrary = true;
    InitModulePaths("Data");
    ::SetCurrentDirectory(CLumoPaths::GetModuleFolder().c_str());
    m_bCom = SUCCEEDED(::CoInitialize(nullptr));
    AfxEnableControlContainer();
    // Only a warning: without an open file the log writes to standard output.
    if (!m_log.Open(m_strLogPath.c_str(), false))
        Tell("warning: Can't open default log file");
    m_log.SetEcho(m_unattended.silent);
    g_pCurrentLog = &m_log;
    if (m_unattended.silent)
        g_pReportSink = &m_loggedSink;
    else
        g_pReportSink = &m_reportSink;
    return TRUE;
}

BOOL INSInstallerApp::InitInstance()
{
    m_unattended = INSUnattendedSettings::Read();
    try {
        // The last error must be read straight after this call: when the mutex exists already,
        // CreateMutex still returns a valid handle, and only the error tells the two cases apart.
        m_hMutex = ::CreateMutex(nullptr, TRUE, kINSMutexName);
        if (::GetLastError() == ERROR_ALREADY_EXISTS) {
            // Closed and forgotten: the shut-down must not close it again.
            ::CloseHandle(m_hMutex);
            m_hMutex = nullptr;
            Tell("Installer is already running\nClosing this session.");
            m_nResult = INS_EXIT_ALREADY_RUNNING;
            return TRUE;
        }
        // Set ahead of the work, so that the early FALSE return below already carries the failure
        // code.
        m_nResult = INS_EXIT_STARTUP_FAILED;
        if (!InitLibraries())
            return FALSE;
        if (m_unattended.silent) {
            // No window: the message loop ends at once.
            m_nResult = INSInstallUnattended(m_unattended, m_lpCmdLine ? m_lpCmdLine : "");
            return TRUE;
        }
        // The frame comes from the derived application's constructor; its skin must load before
        // its windows can be shown.
        if (!m_pMainFrame->LoadSkin("face"))
            LUMO_THROW(EK_EXTERNAL, "LoadSkin( face ) failed");
        m_pMainWnd = m_pMainFrame.get();
        m_pMainFrame->ShowWindows(SW_SHOWNORMAL);
        ::SetForegroundWindow(m_pMainFrame->m_hWnd);
        if (auto* saver = dynamic_cast<INSSaverFrameWnd*>(m_pMainFrame.get()))
            saver->ReadSetupIni();
        m_nResult = INS_EXIT_INSTALLED;
        return TRUE;
    } catch (...) {
        // Replaces whatever code an earlier step had stored.
        m_nResult = INS_EXIT_STARTUP_FAILED;
        const std::string text = "Application initialization failed\nexamine program log to find out more about the "
                                 "problem\nconsult our support at " +
                                 INSSettings::Read().support_address;
        ShowErrorText(text.c_str());
        return FALSE;
    }
}

// The windows go first, while COM and the base library are still up. Handle and flags are reset
// after use, so a second call does not release them twice.
int INSInstallerApp::ExitInstance()
{
    if (m_pMainFrame)
        m_pMainFrame->DestroyWindows();
    if (m_hMutex) {
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    if (m_bCom)
        ::CoUninitialize();
    m_bCom = false;
    if (m_bBaseLibrary)
        wxUninitialize();
    m_bBaseLibrary = false;
    return m_nResult;
}
