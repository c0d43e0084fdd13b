/*
 * Loads a cursor from the program's own resources by number.
 */
#include <lumo_mfc/CLumoCursors.h>

#include <win/module.h>

HCURSOR LoadLumoCursor(int nResource) { return ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(nResource)); }
