// The setup program's messages in the skin's message boxes: problems in the
// attention box, results and help in the info box. Both run modally over
// the installer window. When the skin has no box to show (its files are
// missing), the text goes to a standard message box instead, so that the
// user always learns it.
#pragma once

// Formats printf-style and shows the text in "AttentionBoxMessage".
void AttentionBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shows a text in the box of the skin file name + ".ini".
void ShowSkinnedBox(const char* text, const char* name);
