/*
 * Implements the Windows runtime library's low-level file calls on POSIX descriptors and streams.
 * Calls that take a path translate it through TranslateOrErrno, then refuse folders and read-only
 * files where the host itself might not. Descriptors are the host's own, so calls that take one
 * hand it straight to the system. Calls that may create or delete a name hold a FolderChange
 * across the system call. Failures are told through errno, with -1 or a null stream.
 */
#include <win/crt.h>
#include <win/error.h>

#include "FileOps.h"
#include "FolderNames.h"
#include "HostError.h"
#include "PathTranslation.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Translates a path for the runtime functions, which report through errno.
std::optional<platform::detail::TranslatedPath> TranslateOrErrno(const char* path, bool write)
{
    if (!path) {
        errno = EINVAL;
        return std::nullopt;
    }
    auto translated = write ? platform::detail::TranslateForWrite(path) : platform::detail::Translate(path);
    // The translation leaves its failure in GetLastError. Converting it here lets every caller
    // simply return once the result is empty.
    if (!translated)
        errno = platform::detail::ErrnoFromError(GetLastError());
    return translated;
}

// Windows refuses write access to a read-only file even to its owner.
bool WriteRefused(const std::filesystem::path& host)
{
    struct stat st {};
    // A file that cannot be examined, such as one not created yet, is not refused; the open that
    // follows gives the real answer.
    return ::stat(host.c_str(), &st) == 0 && platform::detail::IsReadOnlyFile(host, st);
}

// A folder is no file: the runtime library refuses to open one.
bool IsFolder(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int _open(const char* filename, int oflag, int pmode)
{
    const int known = _O_RDONLY | _O_WRONLY | _O_RDWR | _O_APPEND | _O_CREAT | _O_TRUNC | _O_EXCL | _O_TEXT | _O_BINARY;
    if (oflag & ~known)
        platform::detail::ReportUnsupported("_open", "flags", static_cast<unsigned long>(oflag & ~known));
    if (oflag & _O_TEXT)
        platform::detail::ReportUnsupported("_open", "text mode (opened as binary)", _O_TEXT);
    int access = oflag & (_O_WRONLY | _O_RDWR);
    // Creating, truncating and appending count as writing for the translation, even when the
    // access mode is read-only.
    bool writes = access != 0 || (oflag & (_O_TRUNC | _O_CREAT | _O_APPEND));
    auto path = TranslateOrErrno(filename, writes);
    if (!path)
        return -1;
    int flags = O_CLOEXEC | (access == _O_WRONLY ? O_WRONLY : access == _O_RDWR ? O_RDWR : O_RDONLY);
    if (oflag & _O_APPEND)
        flags |= O_APPEND;
    if (oflag & _O_CREAT)
        flags |= O_CREAT;
    if (oflag & _O_TRUNC)
        flags |= O_TRUNC;
    if (oflag & _O_EXCL)
        flags |= O_EXCL;
    // Only write access is checked here, so _O_CREAT with read-only access can still open an
    // existing read-only file.
    if (access != 0 && WriteRefused(path->host)) {
        errno = EACCES;
        return -1;
    }
    // The mode matters only for a file created here, and the umask still takes bits off. Without
    // _S_IWRITE a new file gets at most 0444, which IsReadOnlyFile later sees as read-only, while
    // the descriptor returned now keeps its write access.
    mode_t mode = (pmode & _S_IWRITE) ? 0666 : 0444;
    std::optional<platform::detail::FolderChange> change;
    // The optional keeps the change alive until the function returns, so it spans the open; an
    // open that cannot create a file needs none.
    if (flags & O_CREAT)
        change.emplace(std::initializer_list<std::filesystem::path>{path->host});
    int fd = ::open(path->host.c_str(), flags, mode);
    // The host opens a folder for reading without complaint, so the check comes after the open.
    // errno is set after close, which might change it.
    if (fd >= 0 && IsFolder(fd)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

int _close(int fd)
{
    return ::close(fd);
}

int _read(int fd, void* buffer, unsigned int count)
{
    ssize_t got;
    while ((got = ::read(fd, buffer, count)) < 0 && errno == EINTR) {
    }
    return static_cast<int>(got);
}

int _write(int fd, const void* buffer, unsigned int count)
{
    const char* data = static_cast<const char*>(buffer);
    unsigned int done = 0;
    // The host may take fewer bytes than asked, so the loop goes on from done. If 6 of 10 bytes
    // are written and the next write fails, 6 is returned; -1 means that nothing was written.
    while (done < count) {
        ssize_t put = ::write(fd, data + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return done ? static_cast<int>(done) : -1;
        }
        done += static_cast<unsigned int>(put);
    }
    return static_cast<int>(done);
}

__int64 _lseeki64(int fd, __int64 offset, int origin)
{
    int whence = origin == SEEK_CUR ? SEEK_CUR : origin == SEEK_END ? SEEK_END : SEEK_SET;
    // An unknown origin is turned down before lseek, so the SEEK_SET fallback above never moves
    // the position.
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    return ::lseek(fd, offset, whence);
}

__int64 _telli64(int fd)
{
    return ::lseek(fd, 0, SEEK_CUR);
}

__int64 _filelengthi64(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return st.st_size;
}

int _eof(int fd)
{
    struct stat st {};
    off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ::fstat(fd, &st) != 0)
        return -1;
    // A position beyond the end counts as the end too: 12 in a 10-byte file gives 1. A pipe has no
    // position and gives -1 above.
    return position >= st.st_size ? 1 : 0;
}

int _commit(int fd)
{
    return ::fsync(fd);
}

int _locking(int fd, int mode, long nbytes)
{
    if (mode != _LK_NBLCK && mode != _LK_UNLCK) {
        platform::detail::ReportUnsupported("_locking", "mode", static_cast<unsigned long>(mode));
        errno = EINVAL;
        return -1;
    }
    off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || nbytes <= 0) {
        errno = position < 0 ? EBADF : EINVAL;
        return -1;
    }
    // Locks of the open file description: they conflict between descriptors
    // of one process too, and end with the descriptor or the process.
    struct flock lock {};
    // The range starts at the current position, which stays put: position 100 and nbytes 4 cover
    // bytes 100 to 103. l_pid must be 0 for this kind of lock, which the empty initialiser
    // provides.
    lock.l_type = mode == _LK_UNLCK ? F_UNLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = position;
    lock.l_len = nbytes;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        // F_OFD_SETLK does not wait; a range held by another descriptor comes back as EAGAIN, told
        // to the caller as EACCES.
        if (errno == EAGAIN)
            errno = EACCES;
        return -1;
    }
    return 0;
}

FILE* _fsopen(const char* filename, const char* mode, int shflag)
{
    if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    if (shflag != _SH_DENYNO)
        platform::detail::ReportUnsupported("_fsopen", "share flag (treated as _SH_DENYNO)",
                                            static_cast<unsigned long>(shflag));
    // Rebuilds the mode for the host from the first letter, an optional plus and the close-on-exec
    // letter: "r+b" becomes "r+e".
    std::string host_mode(1, mode[0]);
    bool plus = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+')
            plus = true;
        else if (*m == 't')
            platform::detail::ReportUnsupported("_fsopen", "text mode (opened as binary)", 't');
        else if (*m != 'b')
            platform::detail::ReportUnsupported("_fsopen", "mode letter", static_cast<unsigned char>(*m));
    }
    if (plus)
        host_mode += '+';
    host_mode += 'e'; // close-on-exec
    bool writes = mode[0] != 'r' || plus;
    auto path = TranslateOrErrno(filename, writes);
    if (!path)
        return nullptr;
    if (writes && WriteRefused(path->host)) {
        errno = EACCES;
        return nullptr;
    }
    std::optional<platform::detail::FolderChange> change;
    // "r+" writes but never creates a file, so it needs no FolderChange.
    if (mode[0] != 'r')
        change.emplace(std::initializer_list<std::filesystem::path>{path->host});
    FILE* stream = std::fopen(path->host.c_str(), host_mode.c_str());
    if (stream && IsFolder(fileno(stream))) {
        std::fclose(stream);
        errno = EACCES;
        return nullptr;
    }
    return stream;
}

int _access(const char* path, int mode)
{
    // Mode 0 asks only whether the path exists, 2 asks for writing, 4 for reading and 6 for both.
    if (mode & ~6) {
        errno = EINVAL;
        return -1;
    }
    auto translated = TranslateOrErrno(path, false);
    if (!translated)
        return -1;
    struct stat st {};
    if (::stat(translated->host.c_str(), &st) != 0)
        return -1;
    if ((mode & 2) && (translated->drive.ReadOnly() || platform::detail::IsReadOnlyFile(translated->host, st))) {
        errno = EACCES;
        return -1;
    }
    if ((mode & 4) && ::access(translated->host.c_str(), R_OK) != 0)
        return -1;
    return 0;
}

int _unlink(const char* filename)
{
    auto path = TranslateOrErrno(filename, true);
    if (!path)
        return -1;
    struct stat st {};
    // lstat looks at a symbolic link itself, so a link is removed whatever the state of its
    // target, even when that is missing.
    if (::lstat(path->host.c_str(), &st) != 0)
        return -1;
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && platform::detail::IsReadOnlyFile(path->host, st))) {
        errno = EACCES;
        return -1;
    }
    const platform::detail::FolderChange change{path->host};
    return ::unlink(path->host.c_str());
}
