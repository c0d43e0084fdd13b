// platform-sample on an X server: Escape ends it while its edit field has
// the focus (as it has when the window opens).
#include <test_support/TestRoot.h>
#include <test_support/Xvfb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(PlatformSample, EscapeEndsItWhileTheEditFieldHasTheFocus)
{
    if (!lumo::test::OnPath("Xvfb") || !lumo::test::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const std::string display = lumo::test::StartXvfb();
    if (display.empty())
        GTEST_SKIP() << "Xvfb did not start";

    const pid_t sample = ::fork();
    ASSERT_GE(sample, 0);
    if (sample == 0) {
        ::execl(PLATFORM_SAMPLE_PATH, PLATFORM_SAMPLE_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The key goes through the X server's input (XTEST) to the focused
    // window, as a person's key would.
    const std::string focus =
        "DISPLAY=" + display + " xdotool search --sync --name '^Platform sample$' windowfocus --sync";
    ASSERT_EQ(std::system(focus.c_str()), 0);
    const std::string key = "DISPLAY=" + display + " xdotool key Escape";
    EXPECT_EQ(std::system(key.c_str()), 0);

    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 100 && ended == 0; ++waited) {
        ended = ::waitpid(sample, &status, WNOHANG);
        if (ended == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        ::kill(sample, SIGKILL);
        ::waitpid(sample, &status, 0);
        FAIL() << "platform-sample did not end on Escape";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
