#pragma once

namespace platform::gdi {

// Reports a refused call or an unsupported argument on standard error.
void Complain(const char* function, const char* what, long long value = 0);

}  // namespace platform::gdi
