/*
 * Checks that the simulated machine has its standard folders as soon as it is used, also when
 * several processes use it first at the same moment. Two smaller tests cover the arithmetic of
 * MulDiv and the life of a global memory block.
 */
#include <platform/machine.h>
#include <platform/paths.h>

#include <win/kernel.h>

#include <gtest/gtest.h>

#include <test_support/TestRoot.h>

#include <cstring>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(MachineTest, FirstUseCreatesTheStandardFolders)
{
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    // Both calls return the length without the terminating zero.
    EXPECT_EQ(GetWindowsDirectory(windows, MAX_PATH), std::strlen("C:\\Windows"));
    EXPECT_STREQ(windows, "C:\\Windows");
    EXPECT_EQ(GetSystemDirectory(system, MAX_PATH), std::strlen("C:\\Windows\\System32"));
    EXPECT_STREQ(system, "C:\\Windows\\System32");
    for (const std::string& folder : {std::string(windows), std::string(system), std::string("C:\\Program Files"),
                                      platform::DefaultDesktopFolder(), platform::DefaultProgramsFolder()}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(GetFileAttributes(folder.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    }
    EXPECT_EQ(platform::MachineRoot(), std::filesystem::canonical(lumo::test::TestRoot() / "machine"));
}

TEST(MachineTest, ConcurrentFirstUseIsSafe)
{
    // The root itself does not exist yet, so all six children may try to create it at once.
    auto root = lumo::test::MakeScratchFolder("fresh-machine") / "root";
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            ::setenv("LUMO_MACHINE_ROOT", root.c_str(), 1);
            char buffer[MAX_PATH];
            // The exit status is the child's only way to report, since a failed expectation there
            // would not reach the parent.
            bool ok = GetFileAttributes(platform::DefaultProgramsFolder().c_str()) == FILE_ATTRIBUTE_DIRECTORY &&
                      GetSystemDirectory(buffer, MAX_PATH) > 0 &&
                      GetFileAttributes(buffer) == FILE_ATTRIBUTE_DIRECTORY;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        // The initial value is replaced by waitpid. A child that was killed fails the check as
        // well as one that exits with 1.
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST(KernelHelpersTest, MulDivRoundsAndRefusesOverflow)
{
    struct Case {
        int number, numerator, denominator, result;
    };
    // Halves round away from zero: 10 * 3 / 4 is 7.5 and gives 8, and -7.5 gives -8. A zero
    // divisor or a result beyond 32 bits gives -1. In the last case the product needs 64 bits, but
    // the quotient fits again.
    const Case cases[] = {
        {10, 3, 4, 8},   {-10, 3, 4, -8}, {10, -3, -4, 8}, {5, 1, 2, 3},
        {7, 1, 0, -1},   {0x7FFFFFFF, 2, 1, -1},           {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(KernelHelpersTest, GlobalMemoryBlocks)
{
    // GHND asks for a movable, zeroed block, so the handle must be locked to get an address.
    HGLOBAL block = GlobalAlloc(GHND, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 64u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(bytes[i], 0);
    // FALSE is the good result here: the lock count has dropped to zero.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

} // namespace
