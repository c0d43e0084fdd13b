#include "Complain.h"

#include <cstdio>

namespace platform::gdi {

void Complain(const char* function, const char* what, long long value)
{
    std::fprintf(stderr, "gdi: %s: %s (%lld)\n", function, what, value);
}

}  // namespace platform::gdi
