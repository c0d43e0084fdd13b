/*
 * Reports an out-of-range index on stderr and aborts the process, so a caller never continues with
 * it.
 */
#include <mfc/detail/Fault.h>

#include <cstdio>
#include <cstdlib>

namespace platform::mfc {

void IndexFault(const char* operation, long long index, long long size)
{
    // The bound printed is the last valid index, so an empty container, size 0, shows 0..-1.
    std::fprintf(stderr, "%s: index %lld outside 0..%lld\n", operation, index, size - 1);
    std::fflush(stderr);
    std::abort();
}

} // namespace platform::mfc
