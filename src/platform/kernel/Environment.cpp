/*
 * Sets or removes one environment variable of the process: a null value removes the name, an empty
 * value keeps it, and success resets the last error.
 */
#include <win/environment.h>
#include <win/error.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

BOOL SetEnvironmentVariable(LPCSTR lpName, LPCSTR lpValue)
{
    if (!lpName || !*lpName || std::strchr(lpName, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int rc = lpValue ? ::setenv(lpName, lpValue, 1) : ::unsetenv(lpName);
    if (rc != 0) {
        SetLastError(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
