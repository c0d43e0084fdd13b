// Starting a program of the host from a benchmark and waiting for it.
#pragma once

#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// Runs the program (looked for on PATH) with the arguments; its exit code,
// or -1 when it could not start or did not exit.
inline int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
