// The plain message box as a program shows it: on an X display when one can
// be opened, otherwise on standard error, with the answer the box gives.
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>
#include <test_support/Xvfb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string kText = "Not enough disk space\n\nPlease free at least 1 MB";
const std::string kReported = "plainbox: message box \"Unexpected problem\": Not enough disk space\\n\\nPlease free "
                              "at least 1 MB\n";

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int System(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Shown {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the probe with the environment given (assignments for env -i), after
// `prelude` inside a private mount namespace when one is given.
Shown Show(const std::string& env, const char* type = "0", const std::string& prelude = "")
{
    fs::path dir = lumo::test::MakeScratchFolder("box");
    // A box that nothing answers ends the probe after a while, so the test
    // fails instead of hanging.
    std::string run = "env -i PATH=/usr/bin:/bin " + env + " timeout 20 " + Quote(PROBE_PATH) + " " + Quote(kText) +
                      " 'Unexpected problem' " + type + " >" + Quote((dir / "out").string()) + " 2>" +
                      Quote((dir / "err").string());
    Shown shown;
    shown.exit_code = prelude.empty() ? System(run) : System("unshare -rm sh -c " + Quote(prelude + " && " + run));
    shown.out = lumo::test::ReadAll(dir / "out");
    shown.err = lumo::test::ReadAll(dir / "err");
    return shown;
}

TEST(PlainBox, WithoutADisplayTheBoxGoesToStandardError)
{
    struct Case {
        const char* name;
        std::string env;
        const char* type;
        std::string answer;
        std::string reported;
    } cases[] = {
        {"no DISPLAY", "", "0", "answer 1\n", kReported},
        {"headless", "LUMO_BACKEND=headless DISPLAY=:1", "0", "answer 1\n", kReported},
        {"no X server", "DISPLAY=:9999", "0", "answer 1\n",
         "plainbox: cannot open the X display :9999\n" + kReported},
        {"preset answer", "LUMO_MSGBOX_ANSWER=cancel", "1", "answer 2\n", kReported},
        {"unsupported buttons", "", "3", "answer 1\n",
         "plainbox: MessageBox: button set 0x3 is not supported; showing OK\n" + kReported},
    };
    for (const Case& c : cases) {
        Shown shown = Show(c.env, c.type);
        EXPECT_EQ(shown.exit_code, 0) << c.name;
        EXPECT_EQ(shown.out, c.answer) << c.name;
        EXPECT_EQ(shown.err, c.reported) << c.name;
    }
}

TEST(PlainBox, WithoutXlibTheBoxGoesToStandardError)
{
    // Xlib's file is made unreadable for the probe alone: /dev/null is
    // bound over it in a private mount namespace.
    fs::path xlib;
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib"})
        if (fs::exists(fs::path(folder) / "libX11.so.6"))
            xlib = fs::canonical(fs::path(folder) / "libX11.so.6");
    if (xlib.empty())
        GTEST_SKIP() << "no libX11.so.6 on this machine to hide";
    if (System("unshare -rm true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "this machine cannot make private mounts (unshare -rm)";

    Shown shown = Show("DISPLAY=:1", "0", "mount --bind /dev/null " + Quote(xlib.string()));
    EXPECT_EQ(shown.out, "answer 1\n");
    EXPECT_EQ(shown.err.rfind("plainbox: cannot load Xlib (", 0), 0u) << shown.err;
    EXPECT_NE(shown.err.find("\n" + kReported), std::string::npos) << shown.err;
}

// Waits for the box's window, then sends it the input.
std::string Drive(const std::string& display, const std::string& input)
{
    // The key and button events after the one that closes the box find no
    // window any more; xdotool's complaint about that is not the box's.
    // On a loaded machine the box may take long to appear, or a connection
    // to the server may fail once: the search is tried again.
    return "export DISPLAY=" + display +
           "; for try in 1 2 3; do id=$(timeout 10 xdotool search --sync --onlyvisible --name 'Unexpected problem' "
           "2>/dev/null | head -n 1); [ -n \"$id\" ] && break; sleep 1; done; " +
           input + " 2>/dev/null";
}

TEST(PlainBox, OnTheDisplayTheBoxWaitsForItsButtons)
{
    const std::string& display = lumo::test::StartXvfb();
    if (display.empty())
        GTEST_SKIP() << "Xvfb is not installed or did not start";
    if (!lumo::test::OnPath("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";

    struct Case {
        const char* name;
        const char* type;
        std::string input;
        std::string answer;
    } cases[] = {
        {"Enter presses OK", "1", "xdotool key --window $id Return", "answer 1\n"},
        {"Escape cancels", "1", "xdotool key --window $id Escape", "answer 2\n"},
        {"Escape without Cancel is OK", "0", "xdotool key --window $id Escape", "answer 1\n"},
        // The OK button lies right-aligned at the bottom, 12 pixels in.
        {"a click on OK", "1",
         "eval $(xdotool getwindowgeometry --shell $id); "
         "xdotool mousemove --window $id $((WIDTH - 12 - 75 - 12 - 37)) $((HEIGHT - 12 - 11)) click 1",
         "answer 1\n"},
    };
    for (const Case& c : cases) {
        std::thread driver([&] { System(Drive(display, c.input)); });
        Shown shown = Show("DISPLAY=" + display, c.type);
        driver.join();
        EXPECT_EQ(shown.out, c.answer) << c.name;
        EXPECT_EQ(shown.err, "") << c.name;
    }
}

} // namespace
