#include <win/error.h>
#include <win/folders.h>
#include <win/module.h>
#include <win/process.h>
#include <win/sync.h>

#include <platform/command_line.h>

#include "ElfProgram.h"
#include "HostError.h"
#include "KernelObject.h"
#include "PathTranslation.h"
#include "StartupState.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Starting a program: the whole command line is split by the Windows rules;
// its first token (or lpApplicationName) names the program file, which is
// translated like every path. The child gets the exact command line, the
// program file's host path and the show command through hand-over variables
// of its environment (StartupState.h), which it removes as it starts.
//
// Extracted program files carry no mode bits, yet Windows runs them. A
// program file that we may execute is executed directly. An ELF program file
// without execute permission is started through its program interpreter
// (PT_INTERP, the dynamic loader) as "<loader> --argv0 <argv0> <file> args...":
// the loader needs only read access, the file is left unchanged, and the
// child still knows its own file through the hand-over. Other files without
// execute permission (and static ELF files, which have no interpreter) fail
// with ERROR_BAD_EXE_FORMAT or ERROR_ACCESS_DENIED.

namespace {

using platform::detail::Fail;

class ProcessObject : public platform::detail::KernelObject {
public:
    explicit ProcessObject(pid_t pid) : pid_(pid) {}

    ~ProcessObject() override
    {
        // Nobody can wait for the child any more; reap it when it ends so
        // that it does not linger as a zombie.
        std::lock_guard lock(guard_);
        if (!ended_) {
            pid_t pid = pid_;
            std::thread([pid] {
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }

    DWORD Wait(DWORD timeout_ms) override
    {
        auto start = std::chrono::steady_clock::now();
        for (;;) {
            if (Poll())
                return WAIT_OBJECT_0;
            auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (timeout_ms != INFINITE && waited.count() >= timeout_ms)
                return WAIT_TIMEOUT;
            auto step = std::chrono::milliseconds(5);
            if (timeout_ms != INFINITE)
                step = std::min(step, std::chrono::milliseconds(timeout_ms) - waited);
            std::this_thread::sleep_for(step);
        }
    }

    // True when the process has ended (and its exit code is known).
    bool Poll()
    {
        std::lock_guard lock(guard_);
        if (ended_)
            return true;
        int status = 0;
        pid_t got = ::waitpid(pid_, &status, WNOHANG);
        if (got == 0 || (got < 0 && errno == EINTR))
            return false;
        ended_ = true;
        if (got < 0)
            exit_code_ = 0; // reaped elsewhere: the code is lost
        else if (WIFEXITED(status))
            exit_code_ = static_cast<DWORD>(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            exit_code_ = 128u + static_cast<DWORD>(WTERMSIG(status));
        return true;
    }

    DWORD ExitCode()
    {
        if (!Poll())
            return STILL_ACTIVE;
        std::lock_guard lock(guard_);
        return exit_code_;
    }

private:
    std::mutex guard_;
    pid_t pid_;
    bool ended_ = false;
    DWORD exit_code_ = 0;
};

bool IsRegularFile(const std::filesystem::path& host)
{
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ModuleFolder()
{
    char buffer[MAX_PATH];
    DWORD length = GetModuleFileName(nullptr, buffer, MAX_PATH);
    std::string path(buffer, length < MAX_PATH ? length : 0);
    auto cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// The program file of a token: a bare name is looked for in the program's
// own folder, the current folder, the system folder and the Windows folder;
// a name without an extension also tries ".exe".
std::optional<std::filesystem::path> FindProgram(const std::string& token, bool search)
{
    std::vector<std::string> names{token};
    std::string last = token.substr(token.find_last_of("\\/") + 1);
    if (search && last.find('.') == std::string::npos)
        names.push_back(token + ".exe");
    std::vector<std::string> folders;
    bool bare = token.find_first_of("\\/:") == std::string::npos;
    if (search && bare)
        folders = {ModuleFolder(), platform::detail::CurrentFolder(), "C:\\Windows\\System32", "C:\\Windows"};
    else
        folders = {""};
    DWORD error = ERROR_FILE_NOT_FOUND;
    for (const auto& folder : folders) {
        for (const auto& name : names) {
            auto translated = platform::detail::Translate(folder.empty() ? name : folder + "\\" + name);
            if (!translated) {
                error = GetLastError();
                continue;
            }
            if (IsRegularFile(translated->host))
                return translated->host;
        }
    }
    SetLastError(error);
    return std::nullopt;
}

std::vector<std::string> ChildEnvironment(LPVOID block, const std::string& command_line,
                                          const std::filesystem::path& program, LPSTARTUPINFO startup)
{
    std::vector<std::string> env;
    if (block) {
        for (const char* entry = static_cast<const char*>(block); *entry; entry += std::strlen(entry) + 1)
            env.emplace_back(entry);
    } else {
        for (char** entry = environ; entry && *entry; ++entry)
            env.emplace_back(*entry);
    }
    auto is_hand_over = [](const std::string& entry) {
        for (const char* name : {platform::detail::kHandOverCommandLine, platform::detail::kHandOverModulePath,
                                 platform::detail::kHandOverShowWindow}) {
            std::size_t length = std::strlen(name);
            if (entry.compare(0, length, name) == 0 && entry.size() > length && entry[length] == '=')
                return true;
        }
        return false;
    };
    std::erase_if(env, is_hand_over);
    env.push_back(std::string(platform::detail::kHandOverCommandLine) + "=" + command_line);
    env.push_back(std::string(platform::detail::kHandOverModulePath) + "=" + program.string());
    if (startup && (startup->dwFlags & STARTF_USESHOWWINDOW))
        env.push_back(std::string(platform::detail::kHandOverShowWindow) + "=" + std::to_string(startup->wShowWindow));
    return env;
}

std::vector<char*> PointersOf(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Forks and executes; the child reports a failed exec through a pipe.
std::optional<pid_t> Spawn(const std::string& file, std::vector<std::string> argv, std::vector<std::string> env,
                           const std::filesystem::path& folder)
{
    auto argv_pointers = PointersOf(argv);
    auto env_pointers = PointersOf(env);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        platform::detail::FailFromErrno(errno);
        return std::nullopt;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        platform::detail::FailFromErrno(errno);
        return std::nullopt;
    }
    if (pid == 0) {
        int error = 0;
        if (::chdir(folder.c_str()) != 0)
            error = errno;
        else {
            ::execve(file.c_str(), argv_pointers.data(), env_pointers.data());
            error = errno;
        }
        [[maybe_unused]] ssize_t ignored = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        platform::detail::FailFromErrno(error);
        return std::nullopt;
    }
    return pid;
}

} // namespace

BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation)
{
    if (!lpProcessInformation || (!lpApplicationName && !lpCommandLine))
        return Fail(ERROR_INVALID_PARAMETER);
    if (dwCreationFlags)
        platform::detail::ReportUnsupported("CreateProcess", "creation flags", dwCreationFlags);

    std::string command_line = lpCommandLine ? lpCommandLine : platform::QuoteCommandLine({lpApplicationName});
    std::vector<std::string> args = platform::SplitCommandLine(command_line);
    std::string token = lpApplicationName ? std::string(lpApplicationName) : (args.empty() ? "" : args[0]);
    if (token.empty())
        return Fail(ERROR_FILE_NOT_FOUND);
    if (args.empty())
        args.push_back(token);
    auto program = FindProgram(token, lpApplicationName == nullptr);
    if (!program)
        return FALSE;

    std::filesystem::path folder;
    {
        auto translated = platform::detail::Translate(lpCurrentDirectory ? lpCurrentDirectory
                                                                         : platform::detail::CurrentFolder());
        if (!translated)
            return FALSE;
        struct stat st {};
        if (::stat(translated->host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Fail(ERROR_DIRECTORY);
        folder = translated->host;
    }

    std::string file = program->string();
    std::vector<std::string> argv = args;
    if (::access(file.c_str(), X_OK) != 0) {
        auto elf = platform::detail::ReadElfProgram(*program);
        if (!elf)
            return platform::detail::FailFromErrno(errno, *program);
        if (!elf->is_elf)
            return Fail(ERROR_BAD_EXE_FORMAT);
        if (elf->interpreter.empty())
            return Fail(ERROR_ACCESS_DENIED);
        argv = {elf->interpreter, "--argv0", args[0], file};
        argv.insert(argv.end(), args.begin() + 1, args.end());
        file = elf->interpreter;
    }

    auto env = ChildEnvironment(lpEnvironment, command_line, *program, lpStartupInfo);
    auto pid = Spawn(file, std::move(argv), std::move(env), folder);
    if (!pid)
        return FALSE;
    auto object = std::make_shared<ProcessObject>(*pid);
    lpProcessInformation->hProcess = platform::detail::AddHandle(object);
    lpProcessInformation->hThread = platform::detail::AddHandle(object);
    lpProcessInformation->dwProcessId = static_cast<DWORD>(*pid);
    lpProcessInformation->dwThreadId = static_cast<DWORD>(*pid);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode)
{
    auto object = platform::detail::LookUpHandleAs<ProcessObject>(hProcess);
    if (!object)
        return Fail(ERROR_INVALID_HANDLE);
    if (!lpExitCode)
        return Fail(ERROR_INVALID_PARAMETER);
    *lpExitCode = object->ExitCode();
    return TRUE;
}
