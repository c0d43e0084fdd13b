/*
 * Starts a program with this process's environment, blocks until it ends and turns its wait status
 * into one number.
 */
#include <bench_support/Spawn.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

int Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The array must end in a null pointer; the other entries point into args.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace bench
