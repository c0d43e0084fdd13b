#include "Utf8Cut.h"

namespace base {

std::size_t Utf8SafeLength(const char* text, std::size_t length)
{
    // Walk back over at most three continuation bytes to the byte that
    // starts the last sequence.
    std::size_t start = length;
    int continuation = 0;
    while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0)
        return length;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t needed = 0;
    if ((lead & 0xE0) == 0xC0)
        needed = 2;
    else if ((lead & 0xF0) == 0xE0)
        needed = 3;
    else if ((lead & 0xF8) == 0xF0)
        needed = 4;
    else
        return length; // ASCII or not UTF-8: nothing to protect
    const std::size_t have = static_cast<std::size_t>(continuation) + 1;
    return have < needed ? start - 1 : length;
}

} // namespace base
