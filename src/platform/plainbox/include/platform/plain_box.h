// The plain message box, for a program that has no window system of its own
// (the starter, whose only windows are its failure boxes).
//
// InitPlainMessageBox makes it the presenter of the standard message box.
// A box is drawn through Xlib, loaded only when a box is shown, with the X
// server's own "fixed" font: the program needs neither the window system
// nor FreeType, fontconfig or any font file on the machine. Where no display
// can be opened (LUMO_BACKEND=headless, DISPLAY unset, no Xlib on the
// machine, a server that refuses), the caption and text go to standard error
// instead, as on the headless display, and the box answers IDOK.
// LUMO_MSGBOX_ANSWER answers at once, as for the layer's own dialog.
#pragma once

namespace platform {

void InitPlainMessageBox();

} // namespace platform
