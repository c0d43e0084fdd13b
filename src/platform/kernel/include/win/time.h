// Pauses and the millisecond tick count.
#pragma once

#include <win/types.h>

void Sleep(DWORD dwMilliseconds);
// Milliseconds since the system started; wraps after about 49.7 days.
DWORD GetTickCount();
