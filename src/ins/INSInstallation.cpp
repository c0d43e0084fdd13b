// The install procedure. Each step writes its line to the log before it
// runs; the step that runs decides the exit code of a failure.
#include <ins/INSInstallation.h>
#include <ins/INSProductRoom.h>

#include <ins/INSDigestCheck.h>
#include <ins/INSInstallFolder.h>
#include <ins/INSTransaction.h>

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
#include <functional>
#include <memory>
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

// The folder as the procedure uses it: without blanks at its ends, "\" as
// its separator, ending with "\".
std::string NormalFolder(std::string folder)
{
    folder = Trimmed(folder);
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return WithBackslash(folder);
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

// Checks the product archive against the package's digest, before anything
// is removed or written; a mismatch is a corrupted installation.
void CheckDigest(const std::string& starter, const ITEndBlock& block)
{
    try {
        INSCheckProductDigest(INSDigestFilePath(), starter, block.SetupEnd(), block.product_size);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "error: Corrupted installation executable")
}

class Procedure {
public:
    Procedure(INSInstallRequest request, INSInstallObserver& observer)
        : request_(std::move(request)), setup_(request_.setup), observer_(observer)
    {
    }

    INSInstallResult Run()
    {
        try {
            Steps();
        } catch (...) {
            result_.code = stage_;
            result_.raised = true;
            if (transaction_)
                transaction_->Undo();
        }
        return result_;
    }

private:
    // Ends the procedure with a problem the user sees.
    void Stop(int code, const std::string& text)
    {
        result_.code = code;
        observer_.Problem(text.c_str());
    }
    // The same once the transaction has begun: what it changed is undone
    // before the user sees the problem.
    void Fail(int code, const std::string& text)
    {
        transaction_->Undo();
        Stop(code, text);
    }

    void Steps()
    {
        // The package trailer of the starter that started us.
        stage_ = INS_EXIT_PACKAGE_CORRUPTED;
        const ITEndBlock block = ReadInfoBlock(request_.starter);
        CheckDigest(request_.starter, block);

        // The folders.
        char buffer[MAX_PATH] = {};
        ::GetWindowsDirectory(buffer, MAX_PATH);
        const std::string windows = buffer;
        Log("WinDir: %s", windows.c_str());
        ::GetSystemDirectory(buffer, MAX_PATH);
        const std::string system = WithBackslash(buffer);
        Log("SysDir: %s", buffer);
        const bool chosen = !request_.folder.empty();
        std::string folder = chosen ? request_.folder : windows.substr(0, 3) + "Program Files\\" + setup_.prog.name;
        Log("Install Path: %s", folder.c_str());
        folder = NormalFolder(folder);
        Log("Install Path: %s", folder.c_str());
        result_.install_folder = folder;
        // Only ever the product's own folder: a name or a chosen folder
        // that would make it another one is refused before anything is
        // removed or written.
        if (const char* problem = INSProductNameProblem(setup_.prog.name)) {
            Log("Refused product name: %s", problem);
            return Stop(INS_EXIT_NAME_REFUSED,
                        ReportText("\n\nThe product name \"%s\" in setup.ini cannot name an installation folder:\n%s.",
                                   setup_.prog.name.c_str(), problem)
                            .c_str());
        }
        if (const char* problem = chosen ? INSChosenFolderProblem(folder, setup_.prog.name) : nullptr) {
            Log("Refused installation folder: %s", problem);
            return Stop(INS_EXIT_FOLDER_REFUSED,
                        ReportText("\n\nThe installation folder \"%s\" is not a folder of the product's own:\n%s.",
                                   folder.c_str(), problem)
                            .c_str());
        }

        // An installation that a killed setup program left half done is
        // undone first.
        stage_ = INS_EXIT_INSTALL_PATH_LOCKED;
        Log("Checking the installation directory");
        if (!INSTransaction(folder).Recover())
            return Stop(INS_EXIT_UNDO_INCOMPLETE,
                        ReportText("\n\nAn interrupted installation in %s could not be undone.", folder.c_str())
                            .c_str());
        transaction_ = std::make_unique<INSTransaction>(folder);
        INSTransaction& transaction = *transaction_;
        transaction.Done(INSTransaction::kRecovered);

        // Writable folders and enough space. An earlier installation stays
        // until the new one has taken its place, so the staging folder
        // beside it is what must be possible to make then.
        Log("Checking install path for write");
        const bool earlier = FolderExists(folder.c_str());
        if (!ProbeWritable((earlier ? transaction.Staging() : folder).c_str(), true))
            return Stop(INS_EXIT_INSTALL_PATH_LOCKED, "\n\nCan't write to the installation path.");
        Log("Checking system32 for write");
        if (!ProbeWritable(system.c_str(), !FolderExists(system.c_str())))
            return Stop(INS_EXIT_SYSTEM_FOLDER_LOCKED,
                        "\n\nCan't write to the system directory.\nBe sure to have administrative rights.");
        Log("Creating the install directory");
        if (!transaction.Begin())
            return Stop(INS_EXIT_INSTALL_PATH_LOCKED, "\n\nCan't write to the installation path.");
        if (FreeSpaceMB(system.c_str()) < static_cast<unsigned>(setup_.install.size))
            return Fail(INS_EXIT_NO_SPACE,
                        ReportText("\n\nInsufficient disk space.\n%d MBs of free space are required.",
                                   setup_.install.size)
                            .c_str());

        // The product archive, read in place from the starter, into the
        // staging folder, with the description copy beside it.
        stage_ = INS_EXIT_PACKAGE_CORRUPTED;
        Log("Unpacking setup files");
        ITArchive archive;
        if (!archive.Open(request_.starter.c_str(), block.ProductEnd()))
            LUMO_THROW(EK_EXTERNAL, "can't open package file");
        // The product's own volume must hold what its entries declare.
        if (!INSProductFits(transaction.Staging(), archive.TotalBytes()))
            return Fail(INS_EXIT_NO_SPACE, ReportText("\n\nInsufficient disk space.\n%d MBs of free space are required.",
                                                      int(INSRoundedUpMB(archive.TotalBytes())))
                                               .c_str());
        stage_ = INS_EXIT_EXTRACTION_FAILED;
        Log("Unpacking in progress...");
        Extract(archive, transaction.Staging());
        archive.Close();
        transaction.Done(INSTransaction::kExtracted);
        stage_ = INS_EXIT_REGISTRY_FAILED;
        try {
            setup_.WriteDescriptionCopy(transaction.Staging().c_str());
        }
        LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITRegSetup::IS")
        transaction.Done(INSTransaction::kDescribed);

        // The new installation in place of the earlier one.
        if (!transaction.Switch())
            return Fail(INS_EXIT_INSTALL_PATH_LOCKED, "\n\nCan't write to the installation path.");

        // The screen saver into the system folder.
        stage_ = INS_EXIT_SYSTEM_FOLDER_LOCKED;
        const std::string source = folder + setup_.install.exe;
        const std::string target = system + setup_.install.exe;
        if (g_pCurrentLog)
            g_pCurrentLog->Write("Copy [ %s ] to [ %s ]", source.c_str(), target.c_str());
        if (!transaction.ReplaceFile(INSTransaction::kSystemCopy, "system", target,
                                     [&] { return ::CopyFile(source.c_str(), target.c_str(), FALSE) != FALSE; }))
            return Fail(INS_EXIT_SYSTEM_FOLDER_LOCKED,
                        ReportText("\n\nCan't copy %s to System directory.", setup_.install.exe.c_str()).c_str());
        Log("Screensaver sucessfully copied");

        // The uninstall entry.
        stage_ = INS_EXIT_REGISTRY_FAILED;
        Log("Registry and ini configuration");
        transaction.BeforeEntry(setup_.UninstallKey());
        if (!setup_.WriteUninstallEntry(folder.c_str()))
            LUMO_THROW(EK_EXTERNAL, "The uninstall entry could not be written");
        transaction.Done(INSTransaction::kRegistered);

        // The shortcuts.
        stage_ = INS_EXIT_SHORTCUT_FAILED;
        const std::string saver = system + setup_.install.exe;
        const std::string uninstaller = folder + setup_.uninstall.exe;
        const std::string title = setup_.ProductTitle();
        Log("Desktop icon");
        if (request_.desktop) {
            Log("Desktop switch active");
            if (*request_.desktop) {
                Log("Creating the Desktop Icon");
                Link(INSTransaction::kDesktopLink, "desktop", ITShellTool::DesktopFolder(), saver, [&] {
                    ITShellTool::CreateDesktopShortCut(saver.c_str(), title.c_str());
                });
            }
        }
        transaction.Done(INSTransaction::kDesktopLink);
        Log("Shell folder");
        const std::string programs = ITShellTool::ProgramsFolderPath(title.c_str());
        transaction.BeforeStartMenu(programs);
        std::string made;
        ITShellTool::CreateFolderInPrograms(title.c_str(), made);
        result_.programs_folder = programs;
        Link(INSTransaction::kStartMenu, "saver_link", programs, saver, [&] {
            ITShellTool::CreateShortCutLinkFile(programs.c_str(), saver.c_str(), title.c_str());
        });
        Link(INSTransaction::kStartMenu, "uninstall_link", programs, uninstaller, [&] {
            ITShellTool::CreateShortCutLinkFile(programs.c_str(), uninstaller.c_str(), "Uninstall");
        });
        transaction.Done(INSTransaction::kStartMenu);

        // Done: what was moved aside goes.
        transaction.Commit();
        transaction.Done(INSTransaction::kCommitted);
        result_.code = INS_EXIT_INSTALLED;
    }

    // A shortcut in the folder to the target, made by `make`, an earlier one
    // moved aside first.
    void Link(INSTransaction::Step step, const char* name, const std::string& folder, const std::string& target,
              const std::function<void()>& make)
    {
        const std::string path = ITShellTool::LinkFilePath(folder.c_str(), target.c_str());
        if (!transaction_->ReplaceFile(step, name, path, [&] {
                make();
                return true;
            }))
            LUMO_THROW(EK_EXTERNAL, ReportText("The earlier shortcut %s cannot be moved aside", path.c_str()).c_str());
    }

    // Extracts the product into the folder; the observer sees the bytes
    // arrive. A product that did not arrive whole is not an installation.
    void Extract(ITArchive& archive, const std::string& folder)
    {
        struct Watch {
            ITArchive& archive;
            INSInstallObserver& observer;
            ULONGLONG total;
            static void OnEntry(int, void* value)
            {
                auto* watch = static_cast<Watch*>(value);
                watch->observer.Progress(watch->archive.BytesDone(), watch->total);
            }
        } watch{archive, observer_, archive.TotalBytes()};
        observer_.Progress(0, watch.total);
        if (!archive.ExtractAll(folder.c_str(), &Watch::OnEntry, &watch))
            LUMO_THROW(EK_EXTERNAL,
                       ReportText("Extraction of the product failed at %s", archive.LastFailure().c_str()).c_str());
        observer_.Progress(watch.total, watch.total);
    }

    INSInstallRequest request_;
    ITRegSetup& setup_;
    INSInstallObserver& observer_;
    INSInstallResult result_;
    std::unique_ptr<INSTransaction> transaction_;
    // The exit code of a failure raised by the step that runs.
    int stage_ = INS_EXIT_PACKAGE_CORRUPTED;
};

} // namespace

std::string INSStarterOf(const std::string& command_line) { return Trimmed(command_line); }

INSInstallResult INSInstall(INSInstallRequest request, INSInstallObserver& observer)
{
    return Procedure(std::move(request), observer).Run();
}
