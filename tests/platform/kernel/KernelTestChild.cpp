// Started by the process and mutex tests. The first argument chooses what it
// does; results go to the host file named by KERNEL_CHILD_OUT.
//   report            writes its command line, module path, current folder,
//                     arguments, inherited descriptors and whether hand-over
//                     variables remain
//   hold <name>       creates <name> owned, says "held", then sleeps until killed
//   release <name> <ms>  as hold, but releases the mutex after <ms> ms and
//                     then sleeps until killed
//   exit <code>       ends with that exit code
//   create <path>     creates the file at the Windows path and says "made"
#include <win/crt.h>
#include <win/kernel.h>

#include <platform/command_line.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>

extern char** environ;

namespace {

void Say(const std::string& text)
{
    const char* out = std::getenv("KERNEL_CHILD_OUT");
    if (!out)
        return;
    FILE* file = std::fopen(out, "ab");
    if (!file)
        return;
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

// The descriptors beyond the standard three that the child inherited.
std::string InheritedDescriptors()
{
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return "?";
    while (const dirent* entry = readdir(dir)) {
        int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(dir))
            list += std::to_string(fd) + " ";
    }
    closedir(dir);
    return list;
}

} // namespace

int main()
{
    auto args = platform::SplitCommandLine(GetCommandLine());
    std::string mode = args.size() > 1 ? args[1] : "";
    if (mode == "report") {
        char module[MAX_PATH] = {};
        GetModuleFileName(nullptr, module, MAX_PATH);
        char current[MAX_PATH] = {};
        GetCurrentDirectory(MAX_PATH, current);
        bool hand_over_left = false;
        for (char** entry = environ; *entry; ++entry)
            hand_over_left |= std::strncmp(*entry, "LUMO_CHILD_", 11) == 0;
        std::string text = std::string("cmdline=") + GetCommandLine() + "\nmodule=" + module + "\ncwd=" + current +
                           "\nhandover_left=" + (hand_over_left ? "1" : "0") +
                           "\nshow=" + std::to_string(platform::StartupShowCommand()) +
                           "\nfds=" + InheritedDescriptors() + "\n";
        for (std::size_t i = 0; i < args.size(); ++i)
            text += "arg" + std::to_string(i) + "=" + args[i] + "\n";
        Say(text);
        return 0;
    }
    if ((mode == "hold" || mode == "release") && args.size() > 2) {
        HANDLE mutex = CreateMutex(nullptr, TRUE, args[2].c_str());
        Say(mutex && GetLastError() == ERROR_SUCCESS ? "held\n" : "failed\n");
        if (mode == "release") {
            Sleep(static_cast<DWORD>(std::atoi(args.size() > 3 ? args[3].c_str() : "0")));
            ReleaseMutex(mutex);
        }
        for (;;)
            Sleep(1000);
    }
    if (mode == "create" && args.size() > 2) {
        const int fd = _open(args[2].c_str(), _O_WRONLY | _O_CREAT, _S_IREAD | _S_IWRITE);
        Say(fd >= 0 && _close(fd) == 0 ? "made\n" : "failed\n");
        return 0;
    }
    if (mode == "exit" && args.size() > 2)
        return std::atoi(args[2].c_str());
    return 99;
}
