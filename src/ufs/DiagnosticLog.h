// The diagnostic log of the ufs module: failures of the raw file layer and
// problems in INI text go to the base library's log, which writes them to
// standard error as one line each, without a timestamp:
//
//     Warning: <text>
//     Error: <text>
//     Error: <text> (error <n>: <system message>)     (system errors)
//
// These lines are for the developer; the program's own log (LogFile) never
// receives them. Only the raw file layer and the INI store write here, so the
// header is private to the module.
#pragma once

namespace ufs {

// Each function makes sure first that the base library's log writes in the
// form above: the first call installs a standard-error target unless
// another one was already set (a test that captures the log keeps its own),
// and switches timestamps off.
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends the text of the calling thread's last system error (errno).
void LogSysError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ufs
