/*
 * Copies text into sized buffers and scales integers through a 64-bit product.
 */
#include <win/string.h>

#include "Strings.h"

#include <cstdint>
#include <cstring>

namespace platform::detail {

DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size)
{
    // The terminator needs a byte too: "abc" with size 4 is copied and returns 3, with size 3 it
    // returns 4.
    if (!buffer || size <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

} // namespace platform::detail

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
    std::int64_t denominator = nDenominator;
    bool negative = (product < 0) != (denominator < 0);
    std::uint64_t a = product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    std::uint64_t b = denominator < 0 ? static_cast<std::uint64_t>(-denominator) : static_cast<std::uint64_t>(denominator);
    // Works on magnitudes, so halves round away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
    // gives -4.
    std::uint64_t quotient = (a + b / 2) / b;
    // Negative results may reach one further, to -2147483648.
    if (quotient > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return -1;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(quotient)) : static_cast<int>(quotient);
}
