// A small program of the machine for the machine tool's tests: prints the
// arguments it was given (each in brackets) and its current folder, and
// ends with the exit code N of an argument "exit=N".
#include <platform/command_line.h>
#include <win/kernel.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    std::vector<std::string> args = platform::SplitCommandLine(GetCommandLine());
    int code = 0;
    std::printf("args:");
    for (size_t i = 1; i < args.size(); ++i) {
        std::printf(" [%s]", args[i].c_str());
        if (args[i].rfind("exit=", 0) == 0)
            code = std::atoi(args[i].c_str() + 5);
    }
    char folder[MAX_PATH] = "";
    GetCurrentDirectory(MAX_PATH, folder);
    std::printf("\nfolder: %s\n", folder);
    return code;
}
