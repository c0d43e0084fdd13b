#include "Programs.h"

#include <platform/command_line.h>
#include <win/kernel.h>

namespace machine {
namespace {

std::string ErrorText(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return "no such program";
    case ERROR_PATH_NOT_FOUND: return "no such folder or drive";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_BAD_EXE_FORMAT: return "not a program";
    case ERROR_DIRECTORY: return "the folder to start in does not exist";
    case ERROR_INVALID_NAME: return "not a valid path";
    default: return "error " + std::to_string(error);
    }
}

} // namespace

Started RunAndWait(const std::string& command_line, const std::string& folder)
{
    Started started;
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = command_line;
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        started.error = ErrorText(GetLastError());
        return started;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    started.ok = true;
    started.exit_code = code;
    return started;
}

std::string CommandLineOf(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    return platform::QuoteCommandLine(all);
}

std::string WithArguments(const std::string& command_line, const std::vector<std::string>& args)
{
    if (args.empty())
        return command_line;
    return command_line + " " + platform::QuoteCommandLine(args);
}

} // namespace machine
