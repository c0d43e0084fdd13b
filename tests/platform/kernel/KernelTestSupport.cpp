/*
 * Puts files on the host and runs the helper program through CreateProcess for the tests. A
 * started child learns from an environment variable which host file to write to, and the parent
 * polls that file for its output. Destroying the child object kills a process that still runs and
 * then closes its handles.
 */
#include "KernelTestSupport.h"

#include <platform/machine.h>
#include <test_support/TestRoot.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <signal.h>
#include <sys/stat.h>

namespace kernel_test {

void WriteFile(const std::filesystem::path& file, const std::string& content)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

void CopyChildWithoutExecuteBit(const std::filesystem::path& target)
{
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(KERNEL_TEST_CHILD, target, std::filesystem::copy_options::overwrite_existing);
    ::chmod(target.c_str(), 0644);
}

std::string InstalledChild()
{
    static const std::string path = [] {
        CopyChildWithoutExecuteBit(platform::SystemDriveFolder() / "kernel test" / "child.exe");
        return std::string("C:\\kernel test\\child.exe");
    }();
    return path;
}

Child::Child(const std::string& windows_program, const std::string& arguments, const STARTUPINFO* startup)
{
    static int counter = 0;
    // The output path goes into the environment before the start, because the child receives a
    // copy of the environment as it is then.
    out_ = lumo::test::MakeScratchFolder("child") / ("out-" + std::to_string(counter++));
    ::setenv("KERNEL_CHILD_OUT", out_.c_str(), 1);
    // Quoted because the program path may contain a space, as "kernel test" does.
    std::string command_line = "\"" + windows_program + "\" " + arguments;
    STARTUPINFO info {};
    info.cb = sizeof info;
    if (startup)
        info = *startup;
    // No application name is passed, so the program is taken from the first token of the command
    // line.
    started_ = CreateProcess(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info,
                             &info_) != FALSE;
}

Child::~Child()
{
    if (!started_)
        return;
    Kill();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool Child::WaitForOutput(const std::string& text) const
{
    for (int i = 0; i < 500; ++i) {
        if (Output().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void Child::Kill()
{
    DWORD code = 0;
    // The process is signalled only while it still runs, and the wait ensures that it has ended
    // before this returns.
    if (GetExitCodeProcess(info_.hProcess, &code) && code == STILL_ACTIVE) {
        ::kill(Pid(), SIGKILL);
        WaitForSingleObject(info_.hProcess, INFINITE);
    }
}

} // namespace kernel_test
