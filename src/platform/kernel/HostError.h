// Mapping of host failures (errno) onto Windows error codes.
#pragma once

#include <filesystem>

#include <win/types.h>

namespace platform::detail {

// The Windows error code for an errno value.
DWORD ErrorFromErrno(int error);

// Sets the last error from errno (ENOENT becomes ERROR_PATH_NOT_FOUND when the
// host path's folder does not exist either) and returns FALSE.
BOOL FailFromErrno(int error, const std::filesystem::path& host_path = {});

// Sets the last error and returns FALSE.
BOOL Fail(DWORD error);

// The errno value that stands for a Windows error code (for the runtime
// library functions, which report through errno).
int ErrnoFromError(DWORD error);

// Reports an unsupported flag or value of a call on standard error.
void ReportUnsupported(const char* call, const char* what, unsigned long value);

} // namespace platform::detail
