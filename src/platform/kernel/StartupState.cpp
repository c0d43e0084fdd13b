/*
 * Keeps what the process was told at its start in one shared state that is filled once. The first
 * call of Capture moves the hand-over variables out of the environment and stores the arguments.
 * The getters call it too, so they work in any order; module path and command line are then
 * computed once and cached.
 */
#include "StartupState.h"
#include "HostFile.h"

#include <platform/command_line.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include <unistd.h>

namespace platform {
namespace detail {
namespace {

struct StartupState {
    std::optional<std::string> command_line;
    std::optional<std::string> module_path;
    std::optional<int> show_window;
    std::vector<std::string> argv;
    bool captured = false;
};

StartupState& State()
{
    // Built on first use, so code that runs before main() can reach it whatever the order of
    // static initialisation.
    static StartupState state;
    return state;
}

std::optional<std::string> TakeVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    // Copied first, since unsetenv may invalidate the pointer that getenv returned.
    std::string copy = value;
    ::unsetenv(name);
    return copy;
}

void Capture(int argc, char** argv)
{
    auto& state = State();
    // A second pass would find the variables gone, overwrite the saved values with nothing and
    // append the arguments again.
    if (state.captured)
        return;
    state.captured = true;
    state.command_line = TakeVariable(kHandOverCommandLine);
    state.module_path = TakeVariable(kHandOverModulePath);
    if (auto show = TakeVariable(kHandOverShowWindow))
        state.show_window = std::atoi(show->c_str());
    if (argv) {
        for (int i = 0; i < argc && argv[i]; ++i)
            state.argv.emplace_back(argv[i]);
    } else {
        // Without the start-up arguments, the host still knows them.
        std::string all = ReadHostFile("/proc/self/cmdline").value_or("");
        std::size_t pos = 0;
        while (pos < all.size()) {
            // Each argument ends in a NUL, so an empty one between two others is kept as an empty
            // string.
            std::size_t end = all.find('\0', pos);
            if (end == std::string::npos)
                end = all.size();
            state.argv.push_back(all.substr(pos, end - pos));
            pos = end + 1;
        }
    }
}

} // namespace

void CaptureStartup(int argc, char** argv)
{
    Capture(argc, argv);
}

const std::filesystem::path& ModuleHostPath()
{
    static const std::filesystem::path path = [] {
        Capture(0, nullptr);
        // Comes first because /proc/self/exe names the loader when the program was started through
        // it.
        if (State().module_path && !State().module_path->empty())
            return std::filesystem::path(*State().module_path);
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path("/") : exe;
    }();
    return path;
}

const std::string& OwnCommandLine()
{
    static const std::string line = [] {
        Capture(0, nullptr);
        auto& state = State();
        return state.command_line ? *state.command_line : QuoteCommandLine(state.argv);
    }();
    return line;
}

} // namespace detail

int StartupShowCommand()
{
    detail::Capture(0, nullptr);
    return detail::State().show_window.value_or(10);
}

} // namespace platform
