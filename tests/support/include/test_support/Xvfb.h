// A private X server for the tests that check the X11 display: Xvfb on a
// free display number, started once per test process.
#pragma once

#include <string>

namespace lumo::test {

// Whether a program of that name is on PATH.
bool OnPath(const char* program);

// Starts Xvfb (1024 x 768, 24 bits) on a free display number the first time
// it is called, and points DISPLAY at it and LUMO_BACKEND at the X11
// display. The server is stopped when the process ends, after the window
// system's connection has closed. Returns the display name (":N"), or an
// empty string when Xvfb is not installed or did not start.
const std::string& StartXvfb();

} // namespace lumo::test
