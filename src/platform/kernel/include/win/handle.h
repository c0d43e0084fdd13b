// Kernel object handles: processes, threads and mutexes.
#pragma once

#include <win/types.h>

BOOL CloseHandle(HANDLE hObject);
