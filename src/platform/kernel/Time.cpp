/*
 * Millisecond sleep and tick count, built on the host's clocks.
 */
#include <win/time.h>

#include <cerrno>
#include <ctime>

void Sleep(DWORD dwMilliseconds)
{
    struct timespec left {static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    // After a signal, left holds the remaining time, so the sleep resumes instead of restarting.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

DWORD GetTickCount()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Keeps the low 32 bits: after 4294967295 the count wraps to 0.
    return static_cast<DWORD>(ms);
}
