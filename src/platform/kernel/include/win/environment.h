// The process's environment, which the programs it starts inherit.
#pragma once

#include <win/types.h>

// Sets the variable to the value, or removes it when the value is null. A
// name that is empty or holds "=" fails with ERROR_INVALID_PARAMETER. Like
// the host's own, the environment is not guarded against threads that read
// it at the same time: a program sets it before it starts threads or
// programs that read it.
BOOL SetEnvironmentVariable(LPCSTR lpName, LPCSTR lpValue);
