/*
 * Checks named mutexes between processes, between threads and in their lock folder. A helper
 * process takes the mutex and reports "held"; tests wait for that text before they look at the
 * mutex, as otherwise they would race with its start. The helper then keeps it, releases it after
 * a delay or is killed, and the waiting side must be able to tell these endings apart. Checks that
 * change the environment run in a forked child.
 */
#include <win/kernel.h>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"

#include <test_support/TestRoot.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(MutexTest, CreateOwnedAndOpenFollowTheHolder)
{
    // Holds spaces, slashes and dots on purpose, since the name becomes part of a file name.
    const char* name = "RO Test Mutex/../x";
    SetLastError(1);
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // The helper splits its command line by the Windows rules, so a name with spaces must be
    // quoted.
    kernel_test::Child holder(kernel_test::InstalledChild(), std::string("hold \"") + name + "\"");
    ASSERT_TRUE(holder.WaitForOutput("held")) << holder.Output();
    // The name cannot reach outside the lock folder.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "lumo-mutexes" /
                                        "RO%20Test%20Mutex%2F%2E%2E%2Fx.lock"));

    // Asking for ownership of an existing mutex still gives a valid handle, but not ownership; the
    // error code is the only sign of it.
    HANDLE second = CreateMutex(nullptr, TRUE, name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(ReleaseMutex(second)); // not owned
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    EXPECT_TRUE(CloseHandle(second));

    HANDLE opened = OpenMutex(MUTEX_ALL_ACCESS, TRUE, name);
    EXPECT_NE(opened, nullptr);
    EXPECT_TRUE(CloseHandle(opened));

    holder.Kill();
    // The helper was the last to use the mutex, so after its death the name can no longer be
    // opened.
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name), nullptr);

    // Nobody holds it now: creating it owned succeeds without the warning.
    HANDLE first = CreateMutex(nullptr, TRUE, name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // The owner's wait succeeds at once and adds a second hold. Two releases are then needed, and
    // a third fails.
    EXPECT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_OBJECT_0)); // recursive
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_FALSE(ReleaseMutex(first));
    EXPECT_TRUE(CloseHandle(first));
}

TEST(MutexTest, WaitEndsWhenTheHolderReleases)
{
    const char* name = "WaitRelease";
    kernel_test::Child holder(kernel_test::InstalledChild(), std::string("release ") + name + " 300");
    ASSERT_TRUE(holder.WaitForOutput("held"));
    HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name);
    ASSERT_NE(mutex, nullptr);
    // The helper keeps the mutex for 300 ms after reporting, so a wait of 0 ms is expected to time
    // out.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(holder.Process(), &code));
    // The helper sleeps on after its release. That it still runs shows the wait ended through the
    // release and not through its death.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(MutexTest, WaitIsAbandonedWhenTheHolderIsKilled)
{
    const char* name = "RO Rodidudor Odov Mutex";
    kernel_test::Child holder(kernel_test::InstalledChild(), std::string("hold \"") + name + "\"");
    ASSERT_TRUE(holder.WaitForOutput("held"));
    HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, TRUE, name);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    // The kill has to come from another thread, because this one is blocked in the wait below.
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(holder.Pid(), SIGKILL);
    });
    // An abandoned wait still hands over ownership, which is why the release below succeeds.
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), static_cast<DWORD>(WAIT_ABANDONED));
    killer.join();
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Released properly this time, so the next owner finds it in order.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(CloseHandle(mutex));
}

// Ownership belongs to the thread, not the process: the second thread must wait for a mutex its
// own process holds.
TEST(MutexTest, ThreadsOfOneProcessShareANamedMutex)
{
    HANDLE mutex = CreateMutex(nullptr, TRUE, "Threads");
    ASSERT_NE(mutex, nullptr);
    DWORD other_result = 0;
    std::thread other([&] {
        HANDLE same = CreateMutex(nullptr, FALSE, "Threads");
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
        // 20 ms is well inside the 100 ms the main thread holds on, while the 5000 ms below leave
        // ample time for the release.
        EXPECT_EQ(WaitForSingleObject(same, 20), static_cast<DWORD>(WAIT_TIMEOUT));
        other_result = WaitForSingleObject(same, 5000);
        ReleaseMutex(same);
        CloseHandle(same);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(ReleaseMutex(mutex));
    other.join();
    EXPECT_EQ(other_result, static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(CloseHandle(mutex));
    // The handle is closed, so waiting on it must fail and not time out.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
}

// Runs a check in a forked child (so that its environment stays its own)
// and gives its exit status.
template <typename Check>
int InChild(Check check)
{
    // The child leaves through _exit, which skips the exit handlers and buffered output it copied
    // from the test process. A child that did not exit normally gives -1, which matches none of
    // the statuses the checks return.
    pid_t pid = fork();
    if (pid == 0)
        ::_exit(check());
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MutexTest, WithoutRuntimeFolderOnlyAPrivateFolderIsUsed)
{
    auto tmp = lumo::test::MakeScratchFolder("mutex-tmp");
    // A folder that others may enter is refused.
    EXPECT_EQ(InChild([&] {
                  ::unsetenv("XDG_RUNTIME_DIR");
                  ::setenv("TMPDIR", tmp.c_str(), 1);
                  auto folder = tmp / ("lumo-mutexes-" + std::to_string(getuid()));
                  // The mode is set in a separate step because the umask could narrow the one
                  // given at creation.
                  std::filesystem::create_directory(folder);
                  ::chmod(folder.c_str(), 0777);
                  // Here 0 means that the mutex was refused, as expected.
                  return CreateMutex(nullptr, TRUE, "Private") == nullptr ? 0 : 1;
              }),
              0);
    auto fresh = lumo::test::MakeScratchFolder("mutex-tmp");
    EXPECT_EQ(InChild([&] {
                  ::unsetenv("XDG_RUNTIME_DIR");
                  ::setenv("TMPDIR", fresh.c_str(), 1);
                  // Exit status 1 means no mutex was created, and 2 means the folder is missing or
                  // its mode is not exactly 0700.
                  if (!CreateMutex(nullptr, TRUE, "Private"))
                      return 1;
                  struct stat st {};
                  auto folder = fresh / ("lumo-mutexes-" + std::to_string(getuid()));
                  return stat(folder.c_str(), &st) == 0 && (st.st_mode & 0777) == 0700 ? 0 : 2;
              }),
              0);
}

} // namespace
