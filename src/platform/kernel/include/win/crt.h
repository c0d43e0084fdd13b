// The runtime library's low-level descriptor I/O and the shared stream
// opener, as the programs call them. Paths are Windows paths; flag values
// are the runtime library's own. Every descriptor is close-on-exec. Failures
// return -1 (or null) and set errno.
#pragma once

#include <cstdio>

#include <win/types.h>

#define _O_RDONLY 0x0000
#define _O_WRONLY 0x0001
#define _O_RDWR 0x0002
#define _O_APPEND 0x0008
#define _O_CREAT 0x0100
#define _O_TRUNC 0x0200
#define _O_EXCL 0x0400
#define _O_TEXT 0x4000
#define _O_BINARY 0x8000

#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080

#define _LK_UNLCK 0
#define _LK_NBLCK 2

#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40

// pmode applies to a file that _O_CREAT creates: without _S_IWRITE the new
// file is read-only. Text mode is not translated (every file is binary).
int _open(const char* filename, int oflag, int pmode = _S_IREAD | _S_IWRITE);
int _close(int fd);
int _read(int fd, void* buffer, unsigned int count);
int _write(int fd, const void* buffer, unsigned int count);
__int64 _lseeki64(int fd, __int64 offset, int origin);
__int64 _telli64(int fd);
__int64 _filelengthi64(int fd);
// 1 at the end of the file, 0 before it, -1 on an error.
int _eof(int fd);
// Commits the file's data to the disk.
int _commit(int fd);
// Locks (_LK_NBLCK) or unlocks (_LK_UNLCK) nbytes from the current position.
// A lock belongs to the descriptor: another descriptor of the same file, in
// this process or another, cannot lock those bytes until it is unlocked, the
// descriptor closed or the process ended, however it ends. _LK_NBLCK fails
// at once with EACCES when the bytes are locked. Locks are advisory: reads
// and writes are not stopped by them. The descriptor must be open for
// writing. Other modes are reported and fail.
int _locking(int fd, int mode, long nbytes);

// mode as for fopen ("r", "wb", "a+t"...); shflag _SH_DENYNO (the others are
// reported and treated as _SH_DENYNO).
FILE* _fsopen(const char* filename, const char* mode, int shflag);

// mode 0 existence, 2 write, 4 read, 6 read and write.
int _access(const char* path, int mode);
int _unlink(const char* filename);
