/*
 * Formats a text once, on construction; a null format leaves it empty.
 */
#include <base/ReportText.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Utf8Cut.h"

ReportText::ReportText(const char* format, ...)
{
    text_[0] = '\0';
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const int needed = std::vsnprintf(text_, kCapacity, format, args);
    va_end(args);
    // vsnprintf returns the uncut length, so 2048 or more means only 2047 bytes were kept, perhaps
    // ending inside a UTF-8 sequence.
    if (needed >= static_cast<int>(kCapacity))
        text_[base::Utf8SafeLength(text_, std::strlen(text_))] = '\0';
}
