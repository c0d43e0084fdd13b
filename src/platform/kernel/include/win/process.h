// Starting programs and waiting for them; the process's own command line.
#pragma once

#include <win/types.h>

#define STARTF_USESHOWWINDOW 0x00000001
// The show command of STARTUPINFO that the starter gives the setup program
// (the user module defines the others with the window functions).
#define SW_SHOWNORMAL 1

#define STILL_ACTIVE 259

struct STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFO* LPSTARTUPINFO;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// With lpApplicationName null, the program is the first token of the command
// line (Windows splitting rules); the child sees lpCommandLine exactly as its
// GetCommandLine(). A program file runs whatever its mode bits.
BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation);
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
LPSTR GetCommandLine();

// The pseudo handle that stands for the calling process; it needs no
// closing.
HANDLE GetCurrentProcess();
// The processors the process may run on (lpProcessAffinityMask) and those
// the system has (lpSystemAffinityMask), one bit each, processor 0 the
// lowest; processors beyond the 64th are not told. Only the calling
// process (its pseudo handle) can be asked; any other handle fails with
// ERROR_INVALID_HANDLE.
BOOL GetProcessAffinityMask(HANDLE hProcess, PDWORD_PTR lpProcessAffinityMask, PDWORD_PTR lpSystemAffinityMask);
