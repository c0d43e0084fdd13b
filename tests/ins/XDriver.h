// The private X server of the setup program's end-to-end tests, seen from
// outside as a person sees it: top-level windows found by their names,
// their pictures read back from the server, clicks sent with xdotool.
#pragma once

#include <platform/gdi_image.h>

#include <functional>
#include <optional>
#include <string>

// Xlib's connection type.
struct _XDisplay;

namespace setup_test {

// Asks `done` every 20 ms until it holds (true) or 20 s have passed.
bool WaitUntil(const std::function<bool()>& done);

// A mapped top-level window: its X id and its place on the screen.
struct XWindow {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class XDriver {
public:
    // Starts the private X server (once per process); Ready() is false when
    // Xvfb or xdotool is missing or the server did not start.
    XDriver();
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    bool Ready() const { return display_ != nullptr; }
    // The display name (":N") for the programs the tests start.
    const std::string& Name() const { return name_; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // The mapped top-level windows whose name is exactly `name`.
    int CountWindows(const std::string& name) const;
    // Waits up to 20 s for such a window.
    std::optional<XWindow> WaitForWindow(const std::string& name) const;
    // Waits up to 20 s until the window is no longer mapped.
    bool WaitUntilGone(const XWindow& window) const;

    // What the window shows now, and what it shows once two looks 100 ms
    // apart agree (its painting is done), at most after 5 s.
    platform::Image Picture(const XWindow& window) const;
    platform::Image SettledPicture(const XWindow& window) const;
    // Waits until the window shows something other than `before` and that
    // has settled; false after 5 s.
    bool WaitForChange(const XWindow& window, const platform::Image& before) const;

    // A click of the left button at a point of the window; then the pointer
    // is moved off every window, so no hover state stays in the pictures.
    void Click(const XWindow& window, int x, int y) const;
    // A key pressed and released over the window (the key goes to the
    // window under the pointer).
    void Key(const XWindow& window, const char* key) const;

private:
    ::_XDisplay* display_ = nullptr;
    std::string name_;
};

} // namespace setup_test
