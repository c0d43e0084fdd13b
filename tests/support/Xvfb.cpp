/*
 * Runs one Xvfb child process and holds its pid and display name in two globals. StartXvfb() walks
 * through candidate numbers, spawns a server on each free one and lets WaitUntilReady() decide
 * whether to keep it. The globals are set together on success, so an empty g_display means that no
 * server was started.
 */
#include <test_support/Xvfb.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumo::test {
namespace {

pid_t g_server = 0;
std::string g_display;

void StopServer()
{
    if (g_server) {
        kill(g_server, SIGTERM);
        waitpid(g_server, nullptr, 0);
        g_server = 0;
    }
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

pid_t Spawn(const std::string& display)
{
    std::vector<std::string> args = {"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-br"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // posix_spawnp needs a null pointer to end the list; the pointers refer into args, which must
    // outlive the call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : 0;
}

// The server is ready once its socket exists; it is ours only while our
// process still runs (another server may have taken the number first).
bool WaitUntilReady(pid_t pid, int number)
{
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // 100 rounds of 50 ms give the server about five seconds. Each false return leaves the child
    // already reaped, so the caller can go on to the next number.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        if (Exists(socket)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // A result of 0 means the child still runs after the pause, so the socket is not that
            // of a rival.
            return waitpid(pid, &status, WNOHANG) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
}

} // namespace

bool OnPath(const char* program)
{
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

const std::string& StartXvfb()
{
    // Set before the attempt, so a failed start is not repeated either.
    static bool tried = false;
    if (tried)
        return g_display;
    tried = true;
    if (!OnPath("Xvfb"))
        return g_display;
    // Numbers from a process-dependent start, so test processes running at
    // the same time rarely race for one.
    const int first = 100 + static_cast<int>(getpid() % 100);
    for (int k = 0; k < 100 && !g_server; ++k) {
        // Wraps within 100 to 199: with first 150 and k 60 this is 100 + 110 % 100 = 110.
        const int number = 100 + (first - 100 + k) % 100;
        if (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
            Exists("/tmp/.X11-unix/X" + std::to_string(number)))
            continue;
        const std::string display = ":" + std::to_string(number);
        pid_t pid = Spawn(display);
        if (!pid)
            break;
        if (WaitUntilReady(pid, number)) {
            g_server = pid;
            g_display = display;
        }
    }
    if (g_server) {
        std::atexit(StopServer);
        setenv("DISPLAY", g_display.c_str(), 1);
        setenv("LUMO_BACKEND", "x11", 1);
    }
    return g_display;
}

} // namespace lumo::test
