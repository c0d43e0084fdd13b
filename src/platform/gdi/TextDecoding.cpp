/*
 * Turns UTF-8 into code points in one forward pass. The lead byte gives the sequence length and
 * the smallest value allowed for it, and each further byte adds six bits. If a sequence fails,
 * only its first byte is consumed, and decoding resumes at the next one.
 */
#include "TextDecoding.h"

namespace platform::gdi {

std::u32string DecodeText(const char* text, size_t bytes, std::vector<size_t>* offsets)
{
    std::u32string out;
    out.reserve(bytes);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < bytes) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = c;
        char32_t min = 0;
        // C3 A9 starts as 3 and ends as 0xE9.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; min = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; min = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; min = 0x10000; }
        bool valid = c < 0x80 || extra > 0;
        if (extra > 0) {
            for (int k = 1; valid && k <= extra; ++k) {
                if (i + k >= bytes || (s[i + k] & 0xC0) != 0x80)
                    valid = false;
                else
                    cp = (cp << 6) | (s[i + k] & 0x3F);
            }
            // Refuses overlong forms and surrogates: E0 80 80 gives 0, below the minimum of 0x800.
            if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
                valid = false;
        }
        if (offsets)
            offsets->push_back(i);
        if (valid && c >= 0x80) {
            out.push_back(cp);
            i += extra + 1;
        } else {
            out.push_back(c);  // ASCII, or an invalid byte shown as Latin-1
            ++i;
        }
    }
    return out;
}

}  // namespace platform::gdi
