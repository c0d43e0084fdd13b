// What the installer window does when the Install button is released: the
// install procedure (INSInstallation.h) with the window's desktop switch,
// its boxes and its progress bar.
#include <ins/INSSaverFrameWnd.h>

#include <ins/INSAttentionBox.h>
#include <ins/INSInstallation.h>

#include <base/Exception.h>
#include <base/LogFile.h>

#include <string>

// The window's side of the procedure: a problem in the attention box over
// the arrow cursor, the extraction on the progress bar.
class INSSaverFrameWnd::WindowObserver : public INSInstallObserver {
public:
    explicit WindowObserver(INSSaverFrameWnd& frame) : frame_(frame) {}

    void Problem(const char* text) override
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        AttentionBox("%s", text);
    }
    void Progress(ULONGLONG done, ULONGLONG total) override { frame_.ShowProgress(done, total); }

private:
    INSSaverFrameWnd& frame_;
};

void INSSaverFrameWnd::OnInstallStart(CLumoWnd* pSender)
{
    // A release on Install while the procedure runs (one of its boxes keeps
    // the message loop going) is not a second installation.
    if (m_bInstalling)
        return;
    m_bInstalling = true;
    struct Running {
        INSSaverFrameWnd* frame;
        ~Running() { frame->m_bInstalling = false; }
    } running{this};
    // The button is drawn released during the work.
    if (g_pCurrentLog)
        g_pCurrentLog->Write("Starting installation");
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (pSender && pSender->m_hWnd) {
        pSender->Invalidate();
        pSender->UpdateWindow();
    }

    INSInstallRequest request;
    request.starter = INSStarterOf(AfxGetApp() ? AfxGetApp()->m_lpCmdLine : "");
    request.setup = m_setup;
    CLumoWnd* row = FindByIdent(INS_ID_DESKTOP_ROW);
    if (CLumoWnd* desktop = row ? row->GetChild(0) : nullptr)
        request.desktop = desktop->m_nActiveFace == 0;
    WindowObserver observer(*this);
    const INSInstallResult result = INSInstall(std::move(request), observer);
    m_strInstallFolder = result.install_folder.c_str();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (result.raised)
        LUMO_THROW(EK_EXTERNAL, "INSSaverFrameWnd::OnInstallStart");
    if (result.code != INS_EXIT_INSTALLED)
        return;
    m_strProgramsFolder = result.programs_folder.c_str();
    m_bInstalled = true;
    ShowSkinnedBox("\n\nThe installation was successful.", "InfoBoxMessage");
}
