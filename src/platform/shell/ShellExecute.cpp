// "open" of a folder or a web address through the host's opener. The
// folder's host path or the address is one argument of the opener's
// command; no shell ever parses it.
#include <platform/paths.h>
#include <platform/report.h>
#include <win/shellapi.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

HINSTANCE Result(INT_PTR value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

// "scheme:..." with a scheme of two or more characters, so that a drive
// letter ("C:\...") is never taken for one.
bool IsAddress(const std::string& text)
{
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::string OpenCommand()
{
    const char* command = std::getenv("LUMO_OPEN_COMMAND");
    return command && *command ? command : "xdg-open";
}

} // namespace

HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd)
{
    if (lpOperation && std::strcmp(lpOperation, "open") != 0) {
        platform::Report("shell", "ShellExecute verb \"%s\" is not supported", lpOperation);
        return Result(SE_ERR_NOASSOC);
    }
    if (lpParameters && *lpParameters) {
        platform::Report("shell", "ShellExecute parameters are not supported");
        return Result(SE_ERR_NOASSOC);
    }
    if (!lpFile || !*lpFile)
        return Result(SE_ERR_FNF);

    std::string argument = lpFile;
    if (!IsAddress(argument)) {
        auto host = platform::HostPathOf(argument);
        struct stat info;
        if (!host)
            return Result(SE_ERR_PNF);
        if (::stat(host->c_str(), &info) != 0)
            return Result(errno == ENOENT ? SE_ERR_FNF : SE_ERR_PNF);
        argument = host->string();
    }

    std::string command = OpenCommand();
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        platform::Report("shell", "cannot start \"%s\": %s", command.c_str(), std::strerror(rc));
        return Result(rc == ENOENT ? SE_ERR_FNF : rc == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_OOM);
    }
    // ShellExecute does not wait; the opener is reaped in the background.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return Result(42);
}
