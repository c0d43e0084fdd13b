// The program's own cursors that skin windows show: the pointing hand over
// clickable windows and slider thumbs, the open hand over list content.
#pragma once

#include <mfc/afxwin.h>

// Resource numbers of the program's cursors.
#define LUMO_IDC_HOVER 200
#define LUMO_IDC_OPEN_HAND 202

// The cursor of a resource number of the running program.
HCURSOR LoadLumoCursor(int nResource);
