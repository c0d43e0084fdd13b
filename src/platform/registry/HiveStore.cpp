#include "HiveStore.h"

#include <platform/host_files.h>
#include <platform/machine.h>
#include <platform/registry.h>
#include <platform/report.h>
#include <win/registry.h>

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {
namespace {

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The fallback lets the caller say whether a read or a write failed when errno has no closer
// match.
LONG ErrorOfErrno(int error, LONG fallback)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return fallback;
    }
}

// An owned descriptor.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Reads the whole file; ERROR_FILE_NOT_FOUND when it does not exist,
// ERROR_BADDB when it is larger than any hive may be.
LONG ReadFile(const std::filesystem::path& path, std::string* text)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok())
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ErrorOfErrno(errno, ERROR_CANTREAD);
    text->clear();
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ERROR_CANTREAD;
        }
        if (n == 0)
            break;
        text->append(buffer, static_cast<size_t>(n));
        if (text->size() > kMaxHiveBytes) {
            platform::Report("registry", "%s: larger than 64 MiB", path.c_str());
            return ERROR_BADDB;
        }
    }
    return ERROR_SUCCESS;
}

LONG ParseFile(const std::filesystem::path& path, const std::string& text, Hive* hive)
{
    std::string error;
    auto parsed = Hive::Parse(text, &error);
    if (!parsed) {
        platform::Report("registry", "%s: %s", path.c_str(), error.c_str());
        return ERROR_BADDB;
    }
    *hive = std::move(*parsed);
    return ERROR_SUCCESS;
}

// Replaces the hive with the text in one step (see ReplaceHostFile). The
// temporary name is fixed: only the holder of the lock writes it, and a
// stray one left by a crash is simply replaced.
LONG WriteFileAtomically(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::path temp = path;
    // Appends to the file name, so the temporary file lies in the same folder as the hive.
    temp += ".tmp";
    int error = platform::ReplaceHostFile(path, text, temp);
    return error ? ErrorOfErrno(error, ERROR_CANTWRITE) : ERROR_SUCCESS;
}

// The exclusive lock of one hive, held for the lifetime of the object.
class HiveLock {
public:
    explicit HiveLock(const std::filesystem::path& hive_path)
    {
        std::error_code ignored;
        // A failure here needs no handling of its own: without the folder, the open below fails
        // and sets the error.
        std::filesystem::create_directories(hive_path.parent_path(), ignored);
        std::filesystem::path lock_path = hive_path;
        // The lock is on a file of its own because the hive file is replaced on each write, and a
        // lock on the old file would not hold off those who open the new one.
        lock_path += ".lock";
        int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            error_ = ErrorOfErrno(errno, ERROR_CANTWRITE);
            return;
        }
        // Stored before locking, so the destructor closes the descriptor even when the lock fails.
        fd_ = fd;
        // Waits until the current holder lets go; a signal only restarts the wait.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = ERROR_CANTWRITE;
                return;
            }
        }
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    ~HiveLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing the descriptor releases the lock
    }
    LONG error() const { return error_; }

private:
    int fd_ = -1;
    LONG error_ = ERROR_SUCCESS;
};

void AddString(Key& key, const std::string& name, const std::string& text)
{
    Value value;
    value.name = name;
    value.type = REG_SZ;
    value.data = text;
    // The terminating zero is part of the stored data: "ab" takes three bytes.
    value.data += '\0';
    key.values[FoldName(name)] = std::move(value);
}

Hive FirstUseUserHive()
{
    Hive hive;
    auto path = SplitKeyPath(kShellFolders);
    // The path is a constant with no empty components, so the split cannot fail.
    Key& folders = hive.Create(*path, nullptr);
    AddString(folders, "Desktop", platform::DefaultDesktopFolder());
    AddString(folders, "Programs", platform::DefaultProgramsFolder());
    return hive;
}

// Loads a hive while the caller holds its lock; a missing current-user hive
// is made and written here.
LONG LoadLocked(Root root, const std::filesystem::path& path, Hive* hive)
{
    std::string text;
    LONG rc = ReadFile(path, &text);
    if (rc == ERROR_FILE_NOT_FOUND) {
        *hive = Hive();
        if (root != Root::CurrentUser)
            return ERROR_SUCCESS;
        *hive = FirstUseUserHive();
        // A machine root that cannot be written still gets the first-use
        // values in memory, so reads work; writes then fail on their own.
        WriteFileAtomically(path, hive->Serialize());
        return ERROR_SUCCESS;
    }
    if (rc != ERROR_SUCCESS)
        return rc;
    return ParseFile(path, text, hive);
}

} // namespace

// Any root other than LocalMachine gets the current user's file.
std::filesystem::path HivePath(Root root)
{
    return platform::RegistryFolder() / (root == Root::LocalMachine ? "local_machine.hive" : "current_user.hive");
}

LONG LoadHive(Root root, Hive* hive)
{
    auto path = HivePath(root);
    std::string text;
    LONG rc = ReadFile(path, &text);
    if (rc == ERROR_FILE_NOT_FOUND) {
        if (root == Root::LocalMachine) {
            *hive = Hive();
            return ERROR_SUCCESS;
        }
        HiveLock lock(path);
        // Reads the file again under the lock, since another process may have created it after the
        // first attempt. The lock's own error is not returned, so the first-use values load even
        // where no lock file can be made.
        return LoadLocked(root, path, hive);
    }
    if (rc != ERROR_SUCCESS)
        return rc;
    return ParseFile(path, text, hive);
}

LONG ModifyHive(Root root, const std::function<LONG(Hive&, bool* changed)>& change)
{
    auto path = HivePath(root);
    HiveLock lock(path);
    if (lock.error() != ERROR_SUCCESS)
        return lock.error();
    Hive hive;
    LONG rc = LoadLocked(root, path, &hive);
    if (rc != ERROR_SUCCESS)
        return rc;
    bool changed = false;
    rc = change(hive, &changed);
    if (rc != ERROR_SUCCESS || !changed)
        return rc;
    // A change that would make a hive too large to be read again is refused.
    const std::string text = hive.Serialize();
    if (text.size() > kMaxHiveBytes) {
        platform::Report("registry", "%s: the change would make the hive larger than 64 MiB", path.c_str());
        return ERROR_CANTWRITE;
    }
    return WriteFileAtomically(path, text);
}

} // namespace platform::registry

namespace platform {

std::filesystem::path RegistryFolder()
{
    return MachineRoot() / "registry";
}

// Only these two roots have a file; any other gives an empty path.
std::filesystem::path HiveFileOf(HKEY root)
{
    if (root == HKEY_LOCAL_MACHINE)
        return registry::HivePath(registry::Root::LocalMachine);
    if (root == HKEY_CURRENT_USER)
        return registry::HivePath(registry::Root::CurrentUser);
    return {};
}

} // namespace platform
