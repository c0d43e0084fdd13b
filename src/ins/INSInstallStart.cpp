// The install procedure: what the installer window does when the Install
// button is released. Each step writes its line to the log before it runs.
#include <ins/INSSaverFrameWnd.h>

#include <ins/INSAttentionBox.h>
#include <ins/INSInstallFolder.h>
#include <ins/INSProductRoom.h>

#include <base/Exception.h>
#include <base/LogFile.h>
#include <it/ITArchive.h>
#include <it/ITEndBlock.h>
#include <it/ITShellTool.h>
#include <ufs/Folders.h>
#include <ufs/UFSFile.h>
#include <win/files.h>
#include <win/folders.h>

#include <algorithm>
#include <string>

namespace {

void Log(const char* format, const char* value = nullptr)
{
    if (!g_pCurrentLog)
        return;
    if (value)
        g_pCurrentLog->Write(format, value);
    else
        g_pCurrentLog->Write("%s", format);
}

std::string Trimmed(std::string text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string WithBackslash(std::string path)
{
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

// Reads the package trailer from the starter's executable; raises the
// corrupted-installation failure when it cannot.
ITEndBlock ReadInfoBlock(const std::string& starter)
{
    try {
        Log("Reading the installation info block");
        Log("Opening Exe %s", starter.c_str());
        char current[MAX_PATH] = {};
        ::GetCurrentDirectory(MAX_PATH, current);
        Log("CurrentWorkDir is %s", current);
        UFSFile file;
        try {
            file.Open(starter.c_str(), UFS_READ, 0666);
        } catch (const Exception&) {
            LUMO_THROW(EK_EXTERNAL, ReportText("Opening of %s, failed", starter.c_str()).c_str());
        }
        Log("Reading Exe");
        ITEndBlock block;
        block.Read(file);
        if (!block.IsValid())
            LUMO_THROW(EK_EXTERNAL, "Invalid info block");
        file.Close();
        return block;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "error: Corrupted installation executable")
}

} // namespace

void INSSaverFrameWnd::OnInstallStart(CLumoWnd* pSender)
{
    // A release on Install while the procedure runs (one of its boxes keeps
    // the message loop going) is not a second installation.
    if (m_bInstalling)
        return;
    m_bInstalling = true;
    struct Running {
        INSSaverFrameWnd* frame;
        ~Running()
        {
            frame->m_bInstalling = false;
            frame->m_pExtracting = nullptr;
        }
    } running{this};
    try {
        // 1. The button is drawn released during the work.
        Log("Starting installation");
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        if (pSender && pSender->m_hWnd) {
            pSender->Invalidate();
            pSender->UpdateWindow();
        }
        // 2.-4. The package trailer of the starter that started us.
        const std::string starter = Trimmed(AfxGetApp() ? AfxGetApp()->m_lpCmdLine : "");
        const ITEndBlock block = ReadInfoBlock(starter);

        // 5. The folders.
        char buffer[MAX_PATH] = {};
        ::GetWindowsDirectory(buffer, MAX_PATH);
        const std::string windows = buffer;
        Log("WinDir: %s", windows.c_str());
        ::GetSystemDirectory(buffer, MAX_PATH);
        const std::string system = WithBackslash(buffer);
        Log("SysDir: %s", buffer);
        std::string folder = windows.substr(0, 3) + "Program Files\\" + m_setup.prog.name;
        Log("Install Path: %s", folder.c_str());
        folder = Trimmed(folder);
        std::replace(folder.begin(), folder.end(), '/', '\\');
        folder = WithBackslash(folder);
        Log("Install Path: %s", folder.c_str());
        m_strInstallFolder = folder.c_str();
        // Only ever the product's own folder below "Program Files\": a name
        // that would make it another one is refused before anything is
        // removed or written.
        if (const char* problem = INSProductNameProblem(m_setup.prog.name)) {
            Log("Refused product name: %s", problem);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            AttentionBox("\n\nThe product name \"%s\" in setup.ini cannot name an installation folder:\n%s.",
                         m_setup.prog.name.c_str(), problem);
            return;
        }

        // 6. An earlier installation goes completely.
        Log("Checking the installation directory");
        if (FolderExists(folder.c_str()))
            RemoveFolderTree(folder.c_str());

        // 7.-9. Writable folders and enough space.
        Log("Checking install path for write");
        if (!ProbeWritable(folder.c_str(), !FolderExists(folder.c_str()))) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            AttentionBox("\n\nCan't write to the installation path.");
            return;
        }
        Log("Checking system32 for write");
        if (!ProbeWritable(system.c_str(), !FolderExists(system.c_str()))) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            AttentionBox("\n\nCan't write to the system directory.\nBe sure to have administrative rights.");
            return;
        }
        Log("Creating the install directory");
        MakeFolder(folder.c_str());
        if (FreeSpaceMB(system.c_str()) < static_cast<unsigned>(m_setup.install.size)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            AttentionBox("\n\nInsufficient disk space.\n%d MBs of free space are required.", m_setup.install.size);
            return;
        }

        // 10.-11. The product archive, read in place from the starter.
        Log("Unpacking setup files");
        ITArchive archive;
        if (!archive.Open(starter.c_str(), block.ProductEnd()))
            LUMO_THROW(EK_EXTERNAL, "can't open package file");
        // The product's own volume must hold what its entries declare.
        const ULONGLONG product_bytes = archive.TotalBytes();
        if (!INSProductFits(folder, product_bytes)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            AttentionBox("\n\nInsufficient disk space.\n%d MBs of free space are required.",
                         int(INSRoundedUpMB(product_bytes)));
            return;
        }
        Log("Unpacking in progress...");
        m_pExtracting = &archive;
        m_nExtractTotal = product_bytes;
        ShowProgress(0, m_nExtractTotal);
        const bool extracted = archive.ExtractAll(folder.c_str(), &INSSaverFrameWnd::OnExtractProgress, this);
        m_pExtracting = nullptr;
        // A product that did not arrive whole is not an installation.
        if (!extracted)
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("Extraction of the product failed at %s", archive.LastFailure().c_str()).c_str());
        ShowProgress(m_nExtractTotal, m_nExtractTotal);

        // 12. The screen saver into the system folder.
        const std::string source = folder + m_setup.install.exe;
        const std::string target = system + m_setup.install.exe;
        if (g_pCurrentLog)
            g_pCurrentLog->Write("Copy [ %s ] to [ %s ]", source.c_str(), target.c_str());
        if (::CopyFile(source.c_str(), target.c_str(), FALSE))
            Log("Screensaver sucessfully copied");
        else
            AttentionBox("\n\nCan't copy %s to System directory.", m_setup.install.exe.c_str());

        // 13. The uninstall entry and the setup.ini copy.
        Log("Registry and ini configuration");
        m_setup.IS(folder.c_str());

        // 14.-16. The shortcuts.
        const std::string saver = system + m_setup.install.exe;
        const std::string uninstaller = folder + m_setup.uninstall.exe;
        const std::string title = m_setup.ProductTitle();
        Log("Desktop icon");
        CLumoWnd* row = FindByIdent(INS_ID_DESKTOP_ROW);
        CLumoWnd* desktop = row ? row->GetChild(0) : nullptr;
        if (row && desktop) {
            Log("Desktop switch active");
            if (desktop->m_nActiveFace == 0) {
                Log("Creating the Desktop Icon");
                ITShellTool::CreateDesktopShortCut(saver.c_str(), title.c_str());
            }
        }
        Log("Shell folder");
        std::string programs;
        ITShellTool::CreateFolderInPrograms(title.c_str(), programs);
        m_strProgramsFolder = programs.c_str();
        ITShellTool::CreateShortCutLinkFile(programs.c_str(), saver.c_str(), title.c_str());
        ITShellTool::CreateShortCutLinkFile(programs.c_str(), uninstaller.c_str(), "Uninstall");

        // 17.-18. Done.
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        m_bInstalled = true;
        ShowSkinnedBox("\n\nThe installation was successful.", "InfoBoxMessage");
        archive.Close();
    } catch (...) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        LUMO_THROW(EK_EXTERNAL, "INSSaverFrameWnd::OnInstallStart");
    }
}
