// AfxMessageBox: the standard message box over the main window, captioned
// with the application's name.
#pragma once

#include <win/kernel.h>
#include <win/msgbox.h>

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
