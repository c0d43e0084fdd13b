/*
 * Implements the Windows calls that create, remove, copy, move and describe files and folders on
 * the host. Each call refuses null names, translates its paths, applies Windows rules for folders
 * and read-only files that the host does not enforce, and then acts on the host path. A
 * FolderChange naming the affected paths is alive while folder entries change. Failures return
 * FALSE or INVALID_FILE_ATTRIBUTES and set the last error. The runtime file functions share the
 * read-only test.
 */
#include <win/error.h>
#include <win/files.h>

#include "FileOps.h"
#include "FolderNames.h"
#include "HostError.h"
#include "PathTranslation.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::detail::Fail;
using platform::detail::FailFromErrno;
using platform::detail::FolderChange;
using platform::detail::Translate;
using platform::detail::TranslateForWrite;

namespace platform::detail {

// Folders never count as read-only. A file without any write bit, such as 0444, does so even for
// root, whom access() would let through. With mount_writable set, the user's own file with its
// owner write bit is answered without another system call; the caller then leaves a read-only
// mount to be refused by the operation itself. In the remaining cases access() decides.
bool IsReadOnlyFile(const std::filesystem::path& host, const struct stat& st, bool mount_writable)
{
    if (S_ISDIR(st.st_mode))
        return false;
    if ((st.st_mode & 0222) == 0)
        return true;
    static const uid_t user = ::geteuid();
    if (mount_writable && st.st_uid == user && (st.st_mode & S_IWUSR) != 0)
        return false;
    return ::access(host.c_str(), W_OK) != 0;
}

// Gives exactly one attribute. The folder test comes first, so a folder on a read-only drive is
// still told as a plain folder.
unsigned long AttributesOf(const std::filesystem::path& host, const struct stat& st, bool read_only_drive,
                           bool mount_writable)
{
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    if (read_only_drive || IsReadOnlyFile(host, st, mount_writable))
        return FILE_ATTRIBUTE_READONLY;
    return FILE_ATTRIBUTE_NORMAL;
}

} // namespace platform::detail

namespace {

// Windows refuses to delete, replace or overwrite a read-only file.
bool RefusedAsReadOnly(const std::filesystem::path& host)
{
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && platform::detail::IsReadOnlyFile(host, st);
}

bool Exists(const std::filesystem::path& host, struct stat* out = nullptr)
{
    // stat follows symbolic links, so a link that leads nowhere counts as missing.
    struct stat st {};
    bool exists = ::stat(host.c_str(), &st) == 0;
    if (out)
        *out = st;
    return exists;
}

// Copies the bytes of one open file to another; false with errno set.
bool CopyBytes(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        // A write may take only part of the buffer. After 40000 of 65536 bytes, the next write
        // sends the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
        }
    }
}

BOOL CopyHostFile(const std::filesystem::path& source, const std::filesystem::path& target, bool fail_if_exists)
{
    int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return FailFromErrno(errno, source);
    struct stat st {};
    ::fstat(from, &st);
    // Opening a folder for reading succeeds on the host, so it must be turned down here.
    if (S_ISDIR(st.st_mode)) {
        ::close(from);
        return Fail(ERROR_ACCESS_DENIED);
    }
    // This has to come before the open, whose O_TRUNC would already empty the target. With
    // fail_if_exists no test is needed, because O_EXCL refuses any existing target.
    if (!fail_if_exists && RefusedAsReadOnly(target)) {
        ::close(from);
        return Fail(ERROR_ACCESS_DENIED);
    }
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (fail_if_exists ? O_EXCL : 0);
    int to = ::open(target.c_str(), flags, 0666);
    if (to < 0) {
        int error = errno;
        ::close(from);
        if (error == EEXIST)
            return Fail(ERROR_FILE_EXISTS);
        return FailFromErrno(error, target);
    }
    bool ok = CopyBytes(from, to);
    // Kept at once, since the calls below may overwrite errno.
    int error = errno;
    ::close(from);
    if (ok) {
        // The copy keeps the time stamp and the read-only state, as on Windows.
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(to, times);
        // Write bits go only after the last byte is written. A source of 0444 makes the target
        // 0444; a source with any write bit leaves the target's mode as the open gave it.
        if ((st.st_mode & 0222) == 0)
            ::fchmod(to, st.st_mode & 07777);
    }
    // close() can report a write error that was held back, so it decides over success too. An
    // earlier copy error keeps precedence.
    if (::close(to) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // No partial copy stays behind. An overwritten target goes as well, its old content having
    // been lost to O_TRUNC.
    if (!ok) {
        ::unlink(target.c_str());
        return FailFromErrno(error, target);
    }
    return TRUE;
}

// Flushes the folder's entries, so that a new name survives a crash. A folder that cannot be
// opened is passed over without an error.
void SyncFolderOf(const std::filesystem::path& host)
{
    int fd = ::open(host.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes)
{
    if (!lpPathName)
        return Fail(ERROR_INVALID_PARAMETER);
    // Windows leaves room for an 8.3 file name in a new folder's path.
    auto path = TranslateForWrite(lpPathName, MAX_PATH - 13);
    if (!path)
        return FALSE;
    const FolderChange change{path->host};
    // Only the last folder of the path is made; a missing parent or an existing name is a failure.
    // The umask reduces the 0777.
    if (::mkdir(path->host.c_str(), 0777) != 0)
        return FailFromErrno(errno, path->host);
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName)
{
    if (!lpPathName)
        return Fail(ERROR_INVALID_PARAMETER);
    auto path = TranslateForWrite(lpPathName);
    if (!path)
        return FALSE;
    struct stat st {};
    // A missing path passes this test, and rmdir then reports it.
    if (Exists(path->host, &st) && !S_ISDIR(st.st_mode))
        return Fail(ERROR_DIRECTORY);
    // Three characters are a drive root such as C:\, which cannot be removed.
    if (path->windows.size() == 3)
        return Fail(ERROR_ACCESS_DENIED);
    const FolderChange change{path->host};
    if (::rmdir(path->host.c_str()) != 0)
        return FailFromErrno(errno, path->host);
    return TRUE;
}

BOOL DeleteFile(LPCSTR lpFileName)
{
    if (!lpFileName)
        return Fail(ERROR_INVALID_PARAMETER);
    auto path = TranslateForWrite(lpFileName);
    if (!path)
        return FALSE;
    // The translation has looked at the file already when it exists as
    // named. A file system mounted read-only refuses the unlink itself
    // (access denied as well), so only the file's own state is asked.
    struct stat st {};
    if (path->existing)
        st = *path->existing;
    else if (::lstat(path->host.c_str(), &st) != 0)
        return FailFromErrno(errno, path->host);
    // A symbolic link is deleted itself, so the read-only test does not apply to it.
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && platform::detail::IsReadOnlyFile(path->host, st, true)))
        return Fail(ERROR_ACCESS_DENIED);
    const FolderChange change{path->host};
    if (::unlink(path->host.c_str()) != 0)
        return FailFromErrno(errno, path->host);
    return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!lpExistingFileName || !lpNewFileName)
        return Fail(ERROR_INVALID_PARAMETER);
    auto source = Translate(lpExistingFileName);
    if (!source)
        return FALSE;
    auto target = TranslateForWrite(lpNewFileName);
    if (!target)
        return FALSE;
    // Copying leaves the source's folder as it is, so only the target is named.
    const FolderChange change{target->host};
    return CopyHostFile(source->host, target->host, bFailIfExists != FALSE);
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpExistingFileName || !lpNewFileName)
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD known = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
    if (dwFlags & ~known)
        platform::detail::ReportUnsupported("MoveFileEx", "flags", dwFlags & ~known);
    auto source = TranslateForWrite(lpExistingFileName);
    if (!source)
        return FALSE;
    auto target = TranslateForWrite(lpNewFileName);
    if (!target)
        return FALSE;
    struct stat source_st {};
    if (!Exists(source->host, &source_st))
        return FailFromErrno(ENOENT, source->host);
    struct stat target_st {};
    bool target_exists = Exists(target->host, &target_st);
    // Two paths may lead to one file, told by equal inode and device. The rules for replacing then
    // do not apply, and no replace flag is needed.
    bool same_file = target_exists && target_st.st_ino == source_st.st_ino && target_st.st_dev == source_st.st_dev;
    if (target_exists && !same_file) {
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING))
            return Fail(ERROR_ALREADY_EXISTS);
        // rename() asks for rights on the folder, not on the file it replaces, so a read-only
        // target must be refused here.
        if (S_ISDIR(target_st.st_mode) || platform::detail::IsReadOnlyFile(target->host, target_st))
            return Fail(ERROR_ACCESS_DENIED);
    }
    // The data is flushed before the rename, so that after a crash the new name does not stand for
    // content that never reached the disk.
    if (dwFlags & MOVEFILE_WRITE_THROUGH) {
        int fd = ::open(source->host.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    // rename() replaces the target atomically: a reader sees the old file or
    // the new one, never a mixture or nothing.
    const FolderChange change{source->host, target->host};
    if (::rename(source->host.c_str(), target->host.c_str()) != 0) {
        int error = errno;
        // EXDEV means that the two paths lie on different host file systems, where rename() cannot
        // work. A file may then be copied if the caller allows it; a folder cannot.
        if (error != EXDEV)
            return FailFromErrno(error, target->host);
        if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source_st.st_mode))
            return Fail(ERROR_NOT_SAME_DEVICE);
        // The target was checked above, so overwriting is allowed here. The source is unlinked
        // only after a complete copy; a failed one leaves it in place.
        if (!CopyHostFile(source->host, target->host, false))
            return FALSE;
        ::unlink(source->host.c_str());
    }
    if (dwFlags & MOVEFILE_WRITE_THROUGH)
        SyncFolderOf(target->host);
    return TRUE;
}

DWORD GetFileAttributes(LPCSTR lpFileName)
{
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    auto path = Translate(lpFileName);
    if (!path)
        return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    if (::stat(path->host.c_str(), &st) != 0) {
        FailFromErrno(errno, path->host);
        return INVALID_FILE_ATTRIBUTES;
    }
    return platform::detail::AttributesOf(path->host, st, path->drive.ReadOnly());
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    if (!lpFileName)
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD known = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE;
    if (dwFileAttributes & ~known)
        platform::detail::ReportUnsupported("SetFileAttributes", "attributes", dwFileAttributes & ~known);
    auto path = TranslateForWrite(lpFileName);
    if (!path)
        return FALSE;
    struct stat st {};
    if (::stat(path->host.c_str(), &st) != 0)
        return FailFromErrno(errno, path->host);
    // Attributes of a folder are accepted and change nothing.
    if (S_ISDIR(st.st_mode))
        return TRUE;
    // Read-only takes every write bit away; clearing it gives the owner write
    // access back.
    mode_t mode = st.st_mode & 07777;
    // With the flag, 0664 becomes 0444; clearing it later gives 0644, as only the owner's write
    // bit returns.
    mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
    // When the mode is already right chmod is skipped, so the call succeeds even on a file whose
    // mode this user may not change.
    if (mode != (st.st_mode & 07777) && ::chmod(path->host.c_str(), mode) != 0)
        return FailFromErrno(errno, path->host);
    return TRUE;
}
