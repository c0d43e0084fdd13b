// The platform layer's own reports: an unsupported flag or value asked of
// it, an interface slot it does not serve, a display that cannot start, the
// headless message box. They go to standard error, never to a program's log.
#pragma once

namespace platform {

// Writes one line to standard error: the module that reports ("kernel",
// "registry", "shell", "gdi", "user", "controls", "mfc"), ": ", and the text
// formatted as by printf. Line breaks inside the text are written as "\n"
// and "\r", so that every report stays one line.
[[gnu::format(printf, 2, 3)]] void Report(const char* module, const char* format, ...);

} // namespace platform
