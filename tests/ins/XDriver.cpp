/*
 * Watches and operates other programs' windows through an Xlib connection to a private X server,
 * while xdotool sends the input. Every wait goes through one polling loop, which looks at the
 * server's state again until a condition holds or its time is up. Windows are looked up by name
 * first, and the XWindow found is then passed to the picture, click and key methods. They need an
 * open connection, so Ready() must be true before they are used. Failed requests are ignored for
 * the whole process, where Xlib's default handler would end it; the code relies on return values
 * instead.
 */
#include "XDriver.h"

#include <test_support/HostFiles.h>
#include <test_support/Xvfb.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace setup_test {
namespace {

using Clock = std::chrono::steady_clock;

// The condition is asked before the clock, so it gets a last look after the final sleep. The time
// `done` itself takes counts too and can carry the wait beyond the limit.
bool PollFor(std::chrono::milliseconds limit, const std::function<bool()>& done)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Looks at the direct children of the root window, so x and y are places on the screen.
std::vector<XWindow> MappedWindows(Display* display, const std::string& name)
{
    std::vector<XWindow> windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window can vanish between the listing and this request; it is then passed over like an
        // unmapped one.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* window_name = nullptr;
        if (XFetchName(display, children[i], &window_name) && window_name) {
            if (name == window_name)
                windows.push_back({children[i], attributes.x, attributes.y, attributes.width, attributes.height});
            XFree(window_name);
        }
    }
    if (children)
        XFree(children);
    return windows;
}

} // namespace

bool WaitUntil(const std::function<bool()>& done) { return PollFor(std::chrono::seconds(20), done); }

XDriver::XDriver()
{
    using lumo::test::OnPath;
    // Leaving early keeps display_ null, which is what Ready() reports.
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        return;
    name_ = lumo::test::StartXvfb();
    // The test process itself draws on the headless display (the pictures
    // the tests expect); only the programs it starts use the X server.
    setenv("LUMO_BACKEND", "headless", 1);
    if (name_.empty())
        return;
    display_ = XOpenDisplay(name_.c_str());
    // The programs' windows come and go while the tests look at them: a
    // request about a window that is gone fails, and that is no error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XDriver::~XDriver()
{
    // Closes the connection; the server is not stopped here.
    if (display_)
        XCloseDisplay(display_);
}

int XDriver::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XDriver::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

int XDriver::CountWindows(const std::string& name) const
{
    return static_cast<int>(MappedWindows(display_, name).size());
}

std::optional<XWindow> XDriver::WaitForWindow(const std::string& name) const
{
    std::optional<XWindow> window;
    PollFor(std::chrono::seconds(20), [&] {
        std::vector<XWindow> windows = MappedWindows(display_, name);
        // The X server lists windows from bottom to top, so the lowest of several with the same
        // name is taken.
        if (!windows.empty())
            window = windows.front();
        return window.has_value();
    });
    return window;
}

bool XDriver::WaitUntilGone(const XWindow& window) const
{
    return PollFor(std::chrono::seconds(20), [&] {
        XWindowAttributes attributes{};
        // A destroyed window fails the request and a hidden one is not viewable; both count as
        // gone.
        return !XGetWindowAttributes(display_, window.id, &attributes) || attributes.map_state != IsViewable;
    });
}

platform::Image XDriver::Picture(const XWindow& window) const
{
    platform::Image picture;
    // Uses the size from when the window was found. If the window is gone or no longer covers that
    // area, the request fails and the picture stays empty.
    XImage* image = XGetImage(display_, window.id, 0, 0, window.width, window.height, AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = window.width;
    picture.height = window.height;
    picture.pixels.reserve(static_cast<size_t>(window.width) * window.height);
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x)
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return picture;
}

platform::Image XDriver::SettledPicture(const XWindow& window) const
{
    platform::Image last = Picture(window);
    // Each round takes at least 120 ms, 100 here and 20 in PollFor, so about 40 looks fit into the
    // 5 s. If none agree, the latest picture is returned.
    PollFor(std::chrono::seconds(5), [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        platform::Image now = Picture(window);
        const bool same = now.pixels == last.pixels;
        last = std::move(now);
        return same;
    });
    return last;
}

bool XDriver::WaitForChange(const XWindow& window, const platform::Image& before) const
{
    // An empty picture differs from `before` as well, so a window that closes counts as changed.
    const bool changed = PollFor(std::chrono::seconds(5), [&] { return Picture(window).pixels != before.pixels; });
    // Called for its waiting; the picture is dropped.
    SettledPicture(window);
    return changed;
}

void XDriver::Click(const XWindow& window, int x, int y) const
{
    // x and y count from the window's upper left corner, while the last mousemove names no window
    // and goes to the corner of the screen.
    lumo::test::RunCommand("DISPLAY=" + name_ + " xdotool mousemove --window " + std::to_string(window.id) + " " +
                           std::to_string(x) + " " + std::to_string(y) + " click 1 mousemove 0 0");
}

void XDriver::Key(const XWindow& window, const char* key) const
{
    // The pointer goes to the middle first, for a window of 640 by 480 to 320, 240.
    lumo::test::RunCommand("DISPLAY=" + name_ + " xdotool mousemove --window " + std::to_string(window.id) + " " +
                           std::to_string(window.width / 2) + " " + std::to_string(window.height / 2) + " key " +
                           key + " mousemove 0 0");
}

} // namespace setup_test
