/*
 * Starts a small helper program through the Windows process calls and compares what it reports
 * about itself with what the parent set up. The helper prints key=value lines, which the tests
 * collect from its output and look up by key, after waiting for the process to end. The remaining
 * tests query the test process itself: its processor mask, its module path and its environment.
 * Several of them change state that belongs to the whole process, such as the current folder or
 * the processor affinity, and put it back afterwards.
 */
#include <platform/machine.h>
#include <platform/paths.h>

#include <win/crt.h>
#include <win/kernel.h>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Cuts each line at its first '=', so a value may itself contain one: "cmdline=a=b" gives "a=b"
// under "cmdline". Lines without '=' are skipped, and a repeated key keeps its last value. Reading
// an absent key with [] gives an empty string, so the comparison fails instead of throwing.
std::map<std::string, std::string> Fields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (auto eq = line.find('='); eq != std::string::npos)
            fields[line.substr(0, eq)] = line.substr(eq + 1);
    return fields;
}

// The descriptors beyond the standard three that a child would inherit now,
// in the form the helper program reports them.
std::string InheritableDescriptors()
{
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    while (const dirent* entry = readdir(dir)) {
        int fd = std::atoi(entry->d_name);
        // Leaves out "." and "..", the descriptor that this listing itself uses, and those marked
        // close-on-exec, which do not survive the start of another program. With 5 open plainly
        // and 6 close-on-exec, the result is "5 ", trailing space included.
        if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(dir) && !(fcntl(fd, F_GETFD) & FD_CLOEXEC))
            list += std::to_string(fd) + " ";
    }
    closedir(dir);
    return list;
}

// The current folder belongs to the whole process, so each test hands back the one it found.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { GetCurrentDirectory(MAX_PATH, saved_); }
    void TearDown() override { SetCurrentDirectory(saved_); }
    char saved_[MAX_PATH] = {};
};

TEST_F(ProcessTest, StartsAProgramFileWithoutExecuteBit)
{
    const std::string program = kernel_test::InstalledChild();
    auto host = platform::HostPathOf(program).value();
    struct stat before {};
    ASSERT_EQ(stat(host.c_str(), &before), 0);
    // None of the three execute bits may be set beforehand, or the start below would prove
    // nothing.
    ASSERT_EQ(before.st_mode & 0111, 0u);
    std::filesystem::create_directories(platform::SystemDriveFolder() / "Work Dir");
    ASSERT_TRUE(SetCurrentDirectory("C:\\Work Dir"));

    // Descriptors and locks the kernel holds stay with the parent; the child
    // inherits only what this process itself inherited.
    const std::string inherited = InheritableDescriptors();
    // These three are opened after the inheritable descriptors were listed. If one leaked into the
    // child, its "fds" would differ from that list.
    HANDLE mutex = CreateMutex(nullptr, TRUE, "ProcessTestHeld");
    int fd = _open("C:\\Work Dir\\open.bin", _O_RDWR | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
    FILE* stream = _fsopen("C:\\Work Dir\\stream.txt", "w", _SH_DENYNO);
    ASSERT_TRUE(mutex && fd >= 0 && stream);

    // Spelled in another case: the program is still found.
    const std::string line = R"("c:\KERNEL TEST\child.exe" report "two words" back\\slash "q\"uote" C:\trail\)";
    // The program and its arguments go in separately. The child must see them joined as in the
    // string above: program in quotes, a space, then the arguments untouched.
    kernel_test::Child child(R"(c:\KERNEL TEST\child.exe)", R"(report "two words" back\\slash "q\"uote" C:\trail\)");
    ASSERT_TRUE(child.Started()) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(child.Process(), 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeProcess(child.Process(), &code));
    EXPECT_EQ(code, 0u);

    auto fields = Fields(child.Output());
    EXPECT_EQ(fields["cmdline"], line);
    // The module path has the spelling of the installed file, while the command line keeps the
    // spelling used for the start.
    EXPECT_EQ(fields["module"], program);
    EXPECT_EQ(fields["cwd"], "C:\\Work Dir");
    EXPECT_EQ(fields["handover_left"], "0");
    EXPECT_EQ(fields["fds"], inherited);
    EXPECT_EQ(fields["arg2"], "two words");
    // Backslashes that do not precede a quote stay as they are, so both remain. In the next
    // argument the backslash escapes the quote and disappears.
    EXPECT_EQ(fields["arg3"], R"(back\\slash)");
    EXPECT_EQ(fields["arg4"], R"(q"uote)");
    EXPECT_EQ(fields["arg5"], R"(C:\trail\)");

    struct stat after {};
    ASSERT_EQ(stat(host.c_str(), &after), 0);
    // Starting the file must not have changed its mode, for instance by adding an execute bit.
    EXPECT_EQ(after.st_mode, before.st_mode);
    std::fclose(stream);
    _close(fd);
    CloseHandle(mutex);
}

TEST_F(ProcessTest, ExitCodeWaitAndStartupInfo)
{
    const std::string program = kernel_test::InstalledChild();
    // With no program name given, CreateProcess takes it from the quoted start of the line. The
    // line must be writable, hence a non-const string passed by data().
    std::string line = "\"" + program + "\" exit 7";
    STARTUPINFO startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info {};
    ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    // Waits on the thread handle instead of the process handle; once it is signaled, the exit code
    // must already be readable from the process.
    EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    // The handle was closed just above, so its value must no longer be accepted.
    EXPECT_FALSE(CloseHandle(info.hProcess));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // A running child: a zero timeout polls; the show command travels along.
    kernel_test::Child holder(program, "hold ProcessTestPoll");
    ASSERT_TRUE(holder.WaitForOutput("held"));
    // The helper has printed "held" by now, so the timeout shows a running child, not one still
    // starting.
    EXPECT_EQ(WaitForSingleObject(holder.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(GetExitCodeProcess(holder.Process(), &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));

    // wShowWindow counts only when this flag is set in dwFlags.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = 3;
    kernel_test::Child shown(program, "report", &startup);
    ASSERT_EQ(WaitForSingleObject(shown.Process(), 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(Fields(shown.Output())["show"], "3");
    kernel_test::Child plain(program, "report");
    ASSERT_EQ(WaitForSingleObject(plain.Process(), 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    // Started without a STARTUPINFO from the test, the helper reports 10, so the 3 above did come
    // from the parent.
    EXPECT_EQ(Fields(plain.Output())["show"], "10");
}

TEST_F(ProcessTest, ReportsProgramsThatCannotStart)
{
    // The file exists but holds plain text, which separates a bad format from a missing file in
    // the cases below.
    kernel_test::WriteFile(platform::SystemDriveFolder() / "kernel test" / "notes.exe", "just text");
    struct Case {
        std::string line;
        DWORD error;
    };
    const Case cases[] = {
        {R"("C:\kernel test\missing.exe" x)", ERROR_FILE_NOT_FOUND},
        {R"(C:\kernel test\notes.exe)", ERROR_FILE_NOT_FOUND}, // unquoted: "C:\kernel" is the program
        {R"("C:\kernel test\notes.exe")", ERROR_BAD_EXE_FORMAT},
        {R"("Q:\prog.exe")", ERROR_PATH_NOT_FOUND},
    };
    // Copies each case, because CreateProcess wants a writable command line and the table is
    // const.
    for (auto c : cases) {
        SCOPED_TRACE(c.line);
        STARTUPINFO startup {};
        PROCESS_INFORMATION info {};
        // Clears the last error, so that a code left by the previous case cannot pass for this
        // one.
        SetLastError(0);
        EXPECT_FALSE(CreateProcess(nullptr, c.line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &info));
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// The affinity mask follows the processors the host lets the process use,
// also when it is narrowed while the process runs.
TEST(ProcessAffinity, MaskFollowsTheProcessorsTheProcessMayUse)
{
    cpu_set_t own;
    ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    // The mask has 64 bits, so on a host that allows more processors the count stops at 64.
    EXPECT_EQ(__builtin_popcountll(process), std::min(CPU_COUNT(&own), 64));
    EXPECT_EQ(process & ~system, 0u) << "the process's processors are the system's";

    // Finds the lowest processor this process may use; narrowing to one outside the allowed set
    // could fail.
    int first = 0;
    while (!CPU_ISSET(first, &own))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // The result is only stored here, because a failing ASSERT would leave the test before the
    // next line restores the affinity for the tests that follow.
    const BOOL narrowed = GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
    sched_setaffinity(0, sizeof own, &own);
    ASSERT_TRUE(narrowed);
    // Bit n stands for processor n: if the lowest allowed one is 2, the mask is 4.
    EXPECT_EQ(process, DWORD_PTR(1) << first);

    EXPECT_FALSE(GetProcessAffinityMask(reinterpret_cast<HANDLE>(0x1234), &process, &system));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ModuleTest, OwnModulePathIsAWindowsPath)
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::string(path), platform::WindowsPathOf(std::filesystem::read_symlink("/proc/self/exe")));
    // The program's own name, given without a folder, leads to the same handle as null.
    EXPECT_EQ(GetModuleHandle(nullptr), GetModuleHandle("platform_kernel_tests"));

    char small[4] = {};
    // A buffer that is too small is filled and its full size returned: of 4 bytes, 3 hold the
    // start of the path and the last the terminator.
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), std::string(path).substr(0, 3));

    // Started from a shell, the command line is argv in Windows quoting.
    EXPECT_STRNE(GetCommandLine(), "");
}

} // namespace

// Reads back with std::getenv, so the Windows call must change the environment that the C library
// sees. The value must arrive unchanged, with its backslash, and a null value removes the
// variable.
TEST(EnvironmentTest, SetsAndRemovesVariables)
{
    EXPECT_TRUE(SetEnvironmentVariable("LUMO_KERNEL_TEST_VARIABLE", "C:\\Some Folder"));
    ASSERT_NE(std::getenv("LUMO_KERNEL_TEST_VARIABLE"), nullptr);
    EXPECT_STREQ(std::getenv("LUMO_KERNEL_TEST_VARIABLE"), "C:\\Some Folder");
    EXPECT_TRUE(SetEnvironmentVariable("LUMO_KERNEL_TEST_VARIABLE", nullptr));
    EXPECT_EQ(std::getenv("LUMO_KERNEL_TEST_VARIABLE"), nullptr);
    EXPECT_TRUE(SetEnvironmentVariable("LUMO_KERNEL_TEST_VARIABLE", nullptr)) << "removing a missing one succeeds";
    // An empty name, or one containing '=', cannot be told apart in a NAME=value entry.
    for (const char* name : {"", "A=B"}) {
        EXPECT_FALSE(SetEnvironmentVariable(name, "x")) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
}
