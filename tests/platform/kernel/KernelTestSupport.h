// Helpers shared by the kernel tests: host files, the helper program and
// starting it.
#pragma once

#include <filesystem>
#include <string>

#include <test_support/HostFiles.h>
#include <win/kernel.h>

namespace kernel_test {

void WriteFile(const std::filesystem::path& file, const std::string& content);

// Copies the helper program to a host file without any execute bit, the
// way the starter's extraction leaves program files.
void CopyChildWithoutExecuteBit(const std::filesystem::path& target);

// A started helper program; killed and closed on destruction.
class Child {
public:
    // Starts the helper at the Windows path with the given arguments after
    // it; its output file is a fresh host file.
    Child(const std::string& windows_program, const std::string& arguments, const STARTUPINFO* startup = nullptr);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return started_; }
    HANDLE Process() const { return info_.hProcess; }
    pid_t Pid() const { return static_cast<pid_t>(info_.dwProcessId); }
    std::string Output() const { return lumo::test::ReadAll(out_); }
    // Waits up to about five seconds until the output holds the text.
    bool WaitForOutput(const std::string& text) const;
    void Kill();

private:
    PROCESS_INFORMATION info_ {};
    std::filesystem::path out_;
    bool started_ = false;
};

// The helper program at "C:\kernel test\child.exe" without execute bit.
std::string InstalledChild();

} // namespace kernel_test
