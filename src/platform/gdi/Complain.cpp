/*
 * Formats a refused call as function, reason and value for the shared reporter.
 */
#include "Complain.h"

#include <platform/report.h>

namespace platform::gdi {

void Complain(const char* function, const char* what, long long value)
{
    platform::Report("gdi", "%s: %s (%lld)", function, what, value);
}

}  // namespace platform::gdi
