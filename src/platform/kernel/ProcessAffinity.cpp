// The calling process's own handle and the processors it may run on.
#include <win/error.h>
#include <win/process.h>

#include <sched.h>
#include <unistd.h>

namespace {

// Windows' value of the pseudo handle, which no real handle takes.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

DWORD_PTR MaskOf(const cpu_set_t& set)
{
    DWORD_PTR mask = 0;
    for (int cpu = 0; cpu < int(sizeof(DWORD_PTR) * 8) && cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= DWORD_PTR(1) << cpu;
    return mask;
}

} // namespace

HANDLE GetCurrentProcess()
{
    return kCurrentProcess;
}

BOOL GetProcessAffinityMask(HANDLE hProcess, PDWORD_PTR lpProcessAffinityMask, PDWORD_PTR lpSystemAffinityMask)
{
    if (!lpProcessAffinityMask || !lpSystemAffinityMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (hProcess != kCurrentProcess) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    cpu_set_t system;
    CPU_ZERO(&system);
    const long online = ::sysconf(_SC_NPROCESSORS_CONF);
    for (long cpu = 0; cpu < online && cpu < CPU_SETSIZE; ++cpu)
        CPU_SET(cpu, &system);
    *lpProcessAffinityMask = MaskOf(allowed);
    *lpSystemAffinityMask = MaskOf(system) | *lpProcessAffinityMask;
    return TRUE;
}
