#include "InstallStarterBase.h"

#include "StarterFolder.h"

#include <base/Exception.h>
#include <base/LogFile.h>
#include <it/ITArchive.h>
#include <it/ITEndBlock.h>
#include <ufs/Folders.h>
#include <ufs/UFSFile.h>

#include <win/error.h>
#include <win/kernel.h>
#include <win/msgbox.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kMutexName[] = "RO Rodidudor Odov Mutex";
const char kBoxCaption[] = "Unexpected problem";
const char kCorruptedText[] =
    "The installation file is corrupted\n\nPossible defects:\nThe file was not downloaded correctly\n"
    "The file is uncomplete or corrupted by a virus\n\nTry to download it again\n"
    "Examine 'install_log.txt' for more details";
const char kNoSpaceText[] =
    "Not enough disk space\n\nPlease free at least 1 MB for the installer and additionall space for the product\n"
    "make sure that you have the system privilege to install programs";

// Pauses of the procedure, in milliseconds.
constexpr DWORD kPauseAfterExtraction = 100;
constexpr DWORD kPauseAfterSetup = 250;
// How long the starter keeps trying to open the mutex while the setup
// program it started is still alive but has not created the mutex yet.
constexpr DWORD kMutexOpenTimeout = 30000;
constexpr DWORD kMutexPollInterval = 20;
// The setup program releases the mutex in its shut-down and may still write
// into its folder afterwards; the starter gives it this long to end before it
// deletes the folder.
constexpr DWORD kSetupExitTimeout = 30000;
constexpr ULONGLONG kMiB = 1024 * 1024;

void Log(const char* text)
{
    if (g_pCurrentLog)
        g_pCurrentLog->Write("%s", text);
}

// Closes a kernel handle when it goes out of scope.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~ScopedHandle()
    {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE get() const { return handle_; }
    void reset(HANDLE handle)
    {
        ScopedHandle old(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

// Opens the mutex that the setup program creates as its first act. The
// program was only just started, so the mutex may not exist yet: the open is
// retried while the process lives, for a bounded time. A process that ends
// without the mutex gets one last try, which finds another setup program's
// mutex if one holds it.
HANDLE OpenSetupMutex(HANDLE process)
{
    HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, TRUE, kMutexName);
    DWORD waited = 0;
    while (!mutex && waited < kMutexOpenTimeout) {
        if (WaitForSingleObject(process, kMutexPollInterval) != WAIT_TIMEOUT)
            return OpenMutex(MUTEX_ALL_ACCESS, TRUE, kMutexName);
        waited += kMutexPollInterval;
        mutex = OpenMutex(MUTEX_ALL_ACCESS, TRUE, kMutexName);
    }
    return mutex;
}

// The room the setup archive's folder needs, in whole MiB: what its entries
// declare, rounded up, and the starter's own margin.
ULONGLONG RequiredMB(ULONGLONG setup_bytes)
{
    return (setup_bytes + kMiB - 1) / kMiB + InstallStarterBase::kRequiredMB;
}

} // namespace

void InstallStarterBase::ReadModuleInformation()
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    module_path_.assign(path, length < MAX_PATH ? length : MAX_PATH);
    size_t separator = module_path_.find_last_of("\\/");
    module_folder_ = (separator == std::string::npos ? std::string() : module_path_.substr(0, separator)) + "\\";
}

void InstallStarterBase::ShowBox(const char* text)
{
    if (!options_.silent) {
        MessageBox(nullptr, text, kBoxCaption, MB_OK);
        return;
    }
    Log(text);
    std::fprintf(stderr, "%s: %s\n", kBoxCaption, text);
}

// Reads the trailer from the starter's own file and checks that the pieces
// it describes fill the file exactly: a package that is missing, truncated,
// padded or damaged is shown to the user and ends the run.
ITEndBlock InstallStarterBase::CheckPackage()
{
    ITEndBlock block;
    try {
        Failing(kExitPackageUnreadable);
        Log("Opening Exe");
        UFSFile file;
        file.Open(module_path_.c_str(), 0, 0666);
        Log("Reading Exe");
        block.Read(file);
        const ULONGLONG length = ULONGLONG(file.Length());
        if (!block.IsValid()) {
            Failing(kExitNoPackage);
            LUMO_THROW(EK_EXTERNAL, "Invalid info block");
        }
        if (block.PackageLength() != length) {
            Failing(kExitPackageMisfit);
            LUMO_THROW(EK_EXTERNAL, ReportText("The info block does not fit the file of %llu bytes",
                                                   static_cast<unsigned long long>(length)).c_str());
        }
        file.Close();
    } catch (...) {
        ShowBox(kCorruptedText);
        LUMO_THROW(EK_EXTERNAL, "error: Corrupted installation executable");
    }
    return block;
}

std::vector<std::string> InstallStarterBase::Candidates() const
{
    std::vector<std::string> candidates;
    candidates.push_back(module_folder_);
    char temp[MAX_PATH + 1] = {};
    DWORD length = GetTempPath(MAX_PATH, temp);
    if (length > 0 && length < MAX_PATH)
        candidates.emplace_back(temp, length);
    for (const char* root : {"c:\\", "d:\\", "e:\\", "f:\\"})
        candidates.emplace_back(root);
    return candidates;
}

// Folders of starters that were killed go before the location choice, so
// their room counts. Not while a setup program runs: it may run from one of
// them, its starter killed under it.
void InstallStarterBase::RemoveLeftoverFolders()
{
    if (ScopedHandle running(OpenMutex(MUTEX_ALL_ACCESS, FALSE, kMutexName)); running.get())
        return;
    for (const std::string& candidate : Candidates())
        StarterFolder::RemoveLeftovers(candidate);
}

bool InstallStarterBase::Acceptable(const std::string& candidate, ULONGLONG required_mb)
{
    // The probe is made only when the free space is enough.
    return FreeSpaceMB(candidate.c_str()) >= required_mb && ProbeWritable(candidate.c_str(), false);
}

bool InstallStarterBase::FindTempLocation(ULONGLONG required_mb, std::string& location)
{
    for (const std::string& candidate : Candidates()) {
        if (Acceptable(candidate, required_mb)) {
            location = candidate;
            return true;
        }
    }
    return false;
}

int InstallStarterBase::Run()
{
    for (const std::string& arg : options_.ignored)
        if (g_pCurrentLog)
            g_pCurrentLog->Write("Ignoring the argument %s", arg.c_str());
    Log("Getting module information");
    ReadModuleInformation();

    Log("Reading installation info block");
    ITEndBlock block = CheckPackage();

    // The setup archive is read in place; what its entries declare decides
    // the room its folder needs.
    ITArchive archive;
    const bool opened = archive.Open(module_path_.c_str(), block.SetupEnd());
    RemoveLeftoverFolders();

    Log("Checking free space");
    std::string location;
    if (!FindTempLocation(RequiredMB(opened ? archive.TotalBytes() : 0), location)) {
        ShowBox(kNoSpaceText);
        Failing(kExitNoTempLocation);
        LUMO_THROW(EK_EXTERNAL, "error: Can't find location or space for temporary files");
    }

    Log("Creating temporary directory");
    Failing(kExitNoTempFolder);
    StarterFolder temp_folder(location);
    std::string setup_path = temp_folder.Path() + "setup.exe";
    Log(temp_folder.Path().c_str());

    // A setup archive that does not arrive whole is a corrupted package; its
    // folder goes with the failure.
    Log("Unpacking setup files");
    Failing(kExitSetupNotExtracted);
    if (!opened) {
        Log("can't open package file");
        ShowBox(kCorruptedText);
        LUMO_THROW(EK_EXTERNAL, "error: Corrupted installation executable");
    }
    Log("Unpacking in progress...");
    if (!archive.ExtractAll(temp_folder.Path().c_str())) {
        Log(ReportText("Extraction of the setup files failed at %s", archive.LastFailure().c_str()).c_str());
        ShowBox(kCorruptedText);
        LUMO_THROW(EK_EXTERNAL, "error: Corrupted installation executable");
    }
    archive.Close();
    Sleep(kPauseAfterExtraction);

    Log("Executing setup.exe...");
    std::string command = "\"" + setup_path + "\" " + module_path_;
    std::vector<char> command_line(command.begin(), command.end());
    command_line.push_back('\0');
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    options_.HandOver();
    if (!CreateProcess(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        Failing(kExitSetupNotStarted);
        LUMO_THROW(EK_EXTERNAL, ReportText("Can't start setup.exe (error %u)", unsigned(GetLastError())).c_str());
    }
    ScopedHandle process_handle(process.hProcess), thread_handle(process.hThread);

    ScopedHandle mutex(OpenSetupMutex(process_handle.get()));
    // A setup program that ended before the starter saw its mutex (a quick
    // failure, its box answered at once) has run: the starter goes on to
    // clean up. One that lives on without a mutex keeps its folder.
    if (!mutex.get() && WaitForSingleObject(process_handle.get(), 0) == WAIT_TIMEOUT) {
        temp_folder.Keep();
        Failing(kExitSetupMutexMissing);
        LUMO_THROW(EK_EXTERNAL, "Can't open wait mutex for setup.exe");
    }

    Log("Waiting for user");
    if (mutex.get())
        WaitForSingleObject(mutex.get(), INFINITE);
    const bool ended = WaitForSingleObject(process_handle.get(), kSetupExitTimeout) != WAIT_TIMEOUT;
    DWORD exit_code = STILL_ACTIVE;
    if (!ended || !GetExitCodeProcess(process_handle.get(), &exit_code))
        exit_code = kExitSetupResultUnknown;
    Sleep(kPauseAfterSetup);

    Log("Deleting setup files");
    temp_folder.Remove();
    return int(exit_code);
}
