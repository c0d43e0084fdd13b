// ShellExecute: "open" of a folder or a web address. The layer hands the
// host path of the folder, or the address as it stands, to the command of
// the setting LUMO_OPEN_COMMAND (default "xdg-open") as its one argument,
// without a shell in between (docs/shell.md).
#pragma once

#include <win/types.h>

// Results below 33 are errors.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);
