#include <win/error.h>

#include "StartupState.h"

namespace {

thread_local DWORD last_error = ERROR_SUCCESS;

// Every program that uses the kernel reports errors through this file, so
// the start-up capture lives here: it runs before main(), with the program's
// arguments, and the hand-over variables leave the environment before
// anything can start another program.
__attribute__((constructor)) void CaptureAtStart(int argc, char** argv, char**)
{
    platform::detail::CaptureStartup(argc, argv);
}

} // namespace

DWORD GetLastError()
{
    return last_error;
}

void SetLastError(DWORD dwErrCode)
{
    last_error = dwErrCode;
}
