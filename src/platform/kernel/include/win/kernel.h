// The kernel services of the Windows programming interface as the programs
// call them: last error, files and folders, volumes, module path, current
// and special folders, processes, named mutexes, time and global memory.
#pragma once

#include <win/types.h>

#include <win/disk.h>
#include <win/environment.h>
#include <win/error.h>
#include <win/files.h>
#include <win/folders.h>
#include <win/handle.h>
#include <win/memory.h>
#include <win/module.h>
#include <win/process.h>
#include <win/string.h>
#include <win/sync.h>
#include <win/time.h>
