// The current folder, the temporary folder and the system's own folders.
// Every path handed out is a Windows path.
#pragma once

#include <win/types.h>

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectory(LPCSTR lpPathName);

// The host's temporary folder as a Windows path, ending with "\".
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
// Forms "<path>\<prefix><hex>.TMP"; with uUnique 0 the file is also created.
UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);
UINT GetSystemDirectory(LPSTR lpBuffer, UINT uSize);
