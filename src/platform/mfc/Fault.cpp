/*
 * Reports the failed operation with the valid index range, then aborts; a size of 0 prints as
 * 0..-1.
 */
#include <mfc/detail/Fault.h>

#include <platform/report.h>

#include <cstdlib>

namespace platform::mfc {

void IndexFault(const char* operation, long long index, long long size)
{
    platform::Report("mfc", "%s: index %lld outside 0..%lld", operation, index, size - 1);
    std::abort();
}

} // namespace platform::mfc
