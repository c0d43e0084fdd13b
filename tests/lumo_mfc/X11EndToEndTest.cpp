// The default skin on a real X server (Xvfb), driven from outside with
// xdotool: the frame appears centred, a drag on its title picture moves
// it, and F9 maximises it. Skipped with a message when Xvfb or xdotool is
// missing.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

pid_t g_server = 0;
std::string g_display;

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

void StopServer()
{
    if (g_server) {
        kill(g_server, SIGTERM);
        waitpid(g_server, nullptr, 0);
        g_server = 0;
    }
}

bool StartServer()
{
    for (int n = 140; n < 170; ++n) {
        struct stat st;
        if (stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0)
            continue;
        const std::string display = ":" + std::to_string(n);
        std::vector<std::string> args = {"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!spawned)
            return false;
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                break; // the number was taken
            if (std::system(("xdpyinfo -display " + display + " >/dev/null 2>&1").c_str()) == 0 ||
                (!OnPath("xdpyinfo") && i > 20)) {
                g_server = pid;
                g_display = display;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return false;
}

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class X11EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!OnPath("Xvfb") || !OnPath("xdotool") || !StartServer())
            return;
        // The server outlives the window system's connection, closed at exit.
        std::atexit(StopServer);
        setenv("DISPLAY", g_display.c_str(), 1);
        setenv("LUMO_BACKEND", "x11", 1);
    }
    void SetUp() override
    {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed; the skin is not tested on X11";
        if (!g_server)
            GTEST_SKIP() << "Xvfb did not start; the skin is not tested on X11";
    }
    void Xdotool(const std::string& args)
    {
        const std::string command = "DISPLAY=" + g_display + " xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(X11EndToEnd, ShippedFrameIsDraggedByItsTitleAndMaximisedWithF9)
{
    ASSERT_FALSE(platform::headless::Active());
    lumo::test::SkinFolder folder("x11skin");
    folder.CopyFrom(lumo::test::DefaultSkinFolder());
    auto frame = std::make_unique<CLumoFrameWnd>();
    ASSERT_TRUE(frame->LoadSkin("face"));
    frame->ShowWindows(SW_SHOW);
    Pump(400);
    RECT start{};
    ::GetWindowRect(frame->m_hWnd, &start);
    EXPECT_EQ(start.right - start.left, 340);
    EXPECT_EQ(start.bottom - start.top, 181);

    // The first title fill picture lies at (105..113, 7..25) of the frame.
    const int x = start.left + 108, y = start.top + 14;
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    Pump(200);
    Xdotool("mousemove " + std::to_string(x + 40) + " " + std::to_string(y + 20));
    Pump(200);
    Xdotool("mouseup 1");
    Pump(300);
    RECT moved{};
    ::GetWindowRect(frame->m_hWnd, &moved);
    EXPECT_EQ(moved.left, start.left + 40);
    EXPECT_EQ(moved.top, start.top + 20);
    EXPECT_EQ(frame->m_rect.left, moved.left);

    Xdotool("key F9");
    Pump(400);
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);
    RECT work{};
    ASSERT_TRUE(CLumoFrameWnd::GetWorkArea(work));
    EXPECT_EQ(frame->m_rect.right - frame->m_rect.left, work.right - work.left);

    frame.reset();
    Pump(100);
}

} // namespace
