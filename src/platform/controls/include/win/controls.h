// The standard controls of the platform layer: the edit control, the
// scroll bars of a window's frame and the shell's folder browser.
#pragma once

#include <win/edit.h>
#include <win/scrollbar.h>
#include <win/shlobj.h>
