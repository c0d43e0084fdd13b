#include "InstallStarterBase.h"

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
// Temporary folder names tried after "_temp": "_temp01" to "_temp99".
constexpr int kLastTempNumber = 99;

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
// without the mutex (or could not be started) gets one last try, which finds
// another setup program's mutex if one holds it.
HANDLE OpenSetupMutex(HANDLE process)
{
    HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, TRUE, kMutexName);
    DWORD waited = 0;
    while (!mutex && process && waited < kMutexOpenTimeout) {
        if (WaitForSingleObject(process, kMutexPollInterval) != WAIT_TIMEOUT)
            return OpenMutex(MUTEX_ALL_ACCESS, TRUE, kMutexName);
        waited += kMutexPollInterval;
        mutex = OpenMutex(MUTEX_ALL_ACCESS, TRUE, kMutexName);
    }
    return mutex;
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

// Reads the trailer from the starter's own file; a package that is missing
// or damaged is shown to the user and ends the run.
ITEndBlock InstallStarterBase::CheckPackage()
{
    ITEndBlock block;
    try {
        Log("Opening Exe");
        UFSFile file;
        file.Open(module_path_.c_str(), 0, 0666);
        Log("Reading Exe");
        block.Read(file);
        if (!block.IsValid())
            LUMO_THROW(EK_EXTERNAL, "Invalid info block");
        file.Close();
    } catch (...) {
        MessageBox(nullptr, kCorruptedText, kBoxCaption, MB_OK);
        LUMO_THROW(EK_EXTERNAL, "error: Corrupted installation executable");
    }
    return block;
}

bool InstallStarterBase::Acceptable(const std::string& candidate, int required_mb)
{
    // The probe is made only when the free space is enough.
    return FreeSpaceMB(candidate.c_str()) >= ULONGLONG(required_mb) && ProbeWritable(candidate.c_str(), false);
}

bool InstallStarterBase::FindTempLocation(int required_mb, std::string& location)
{
    std::vector<std::string> candidates;
    candidates.push_back(module_folder_);
    char temp[MAX_PATH + 1] = {};
    DWORD length = GetTempPath(MAX_PATH, temp);
    if (length > 0 && length < MAX_PATH)
        candidates.emplace_back(temp, length);
    for (const char* root : {"c:\\", "d:\\", "e:\\", "f:\\"})
        candidates.emplace_back(root);
    for (const std::string& candidate : candidates) {
        if (Acceptable(candidate, required_mb)) {
            location = candidate;
            return true;
        }
    }
    return false;
}

// Creates a temporary folder of this run below the location: "_temp\", or,
// when a folder or file of that name exists already, the first of
// "_temp01\" to "_temp99\" that this call creates. A folder that was there
// before is never used, so it is neither extracted into nor removed.
std::string InstallStarterBase::CreateTemporaryFolder(const std::string& location)
{
    for (int number = 0; number <= kLastTempNumber; ++number) {
        char name[16];
        if (number == 0)
            std::snprintf(name, sizeof name, "_temp");
        else
            std::snprintf(name, sizeof name, "_temp%02d", number);
        std::string folder = location + name + "\\";
        if (CreateDirectory(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    LUMO_THROW(EK_EXTERNAL, "error: Can't create temporary directory");
}

void InstallStarterBase::Run()
{
    Log("Getting module information");
    ReadModuleInformation();

    Log("Reading installation info block");
    ITEndBlock block = CheckPackage();

    Log("Checking free space");
    std::string location;
    if (!FindTempLocation(kRequiredMB, location)) {
        MessageBox(nullptr, kNoSpaceText, kBoxCaption, MB_OK);
        LUMO_THROW(EK_EXTERNAL, "error: Can't find location or space for temporary files");
    }

    Log("Creating temporary directory");
    std::string temp_folder = CreateTemporaryFolder(location);
    std::string setup_path = temp_folder + "setup.exe";
    Log(temp_folder.c_str());

    Log("Unpacking setup files");
    ITArchive archive;
    if (!archive.Open(module_path_.c_str(), block.SetupEnd()))
        Log("can't open package file");
    Log("Unpacking in progress...");
    archive.ExtractAll(temp_folder.c_str());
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
    ScopedHandle process_handle, thread_handle;
    if (CreateProcess(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
        process_handle.reset(process.hProcess);
        thread_handle.reset(process.hThread);
    }

    ScopedHandle mutex(OpenSetupMutex(process_handle.get()));
    if (!mutex.get())
        LUMO_THROW(EK_EXTERNAL, "Can't open wait mutex for setup.exe");

    Log("Waiting for user");
    WaitForSingleObject(mutex.get(), INFINITE);
    if (process_handle.get())
        WaitForSingleObject(process_handle.get(), kSetupExitTimeout);
    Sleep(kPauseAfterSetup);

    Log("Deleting setup files");
    RemoveFolderTree(temp_folder.c_str());
    archive.Close();
}
