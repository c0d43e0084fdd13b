// The running program's module: its handle and its file path.
#pragma once

#include <win/types.h>

// Only the program itself is a module: hModule is null or the handle that
// GetModuleHandle(NULL) returns.
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
HMODULE GetModuleHandle(LPCSTR lpModuleName);
