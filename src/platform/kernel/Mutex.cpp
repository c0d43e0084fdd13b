#include <platform/report.h>
#include <win/error.h>
#include <win/sync.h>

#include "HostError.h"
#include "KernelObject.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A named mutex is a lock file per name in the user's runtime folder. Holding
// the mutex is holding an exclusive flock() on that file, so the host frees
// it when the holding process ends, however it ends. The file's first byte
// says whether the holder released it ('0') or still holds it ('1'): a waiter
// that gets the lock while the byte is '1' knows that the holder ended
// without ReleaseMutex and reports WAIT_ABANDONED. Lock files stay in place;
// removing them could split waiters between two files of the same name.
//
// Within one process, all handles of a name share one object, which counts
// the owning thread's recursive acquisitions.

namespace {

using Clock = std::chrono::steady_clock;

std::optional<std::filesystem::path> LockFolder()
{
    static std::mutex guard;
    std::lock_guard lock(guard);
    std::filesystem::path folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        folder = std::filesystem::path(runtime) / "lumo-mutexes";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        folder = std::filesystem::path(tmp && *tmp == '/' ? tmp : "/tmp") /
                 ("lumo-mutexes-" + std::to_string(::getuid()));
    }
    ::mkdir(folder.c_str(), 0700);
    // Only a private folder of our own will do: another user could otherwise
    // hold or fake our locks.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        platform::Report("kernel", "mutex folder %s is not a private folder of this user", folder.c_str());
        return std::nullopt;
    }
    return folder;
}

// A file name for any mutex name: letters, digits, "-" and "_" stay, every
// other byte becomes "%XX"; a long name is cut and completed by a hash.
std::string LockFileName(const std::string& name)
{
    std::string encoded;
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    if (encoded.size() > 200) {
        std::uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ull;
        char tail[24];
        std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(hash));
        encoded = encoded.substr(0, 150) + tail;
    }
    return encoded + ".lock";
}

class MutexObject : public platform::detail::KernelObject {
public:
    MutexObject(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}

    ~MutexObject() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Marks the calling thread as the owner of a lock just taken.
    void TakeInitialOwnership()
    {
        std::lock_guard lock(guard_);
        owner_ = std::this_thread::get_id();
        count_ = 1;
        WriteState('1');
    }

    DWORD Wait(DWORD timeout_ms) override
    {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms == INFINITE ? 0 : timeout_ms);
        {
            std::unique_lock lock(guard_);
            if (owner_ == std::this_thread::get_id()) {
                ++count_;
                return WAIT_OBJECT_0;
            }
            auto free = [&] { return !owner_.has_value(); };
            if (timeout_ms == INFINITE)
                released_.wait(lock, free);
            else if (!released_.wait_until(lock, deadline, free))
                return WAIT_TIMEOUT;
            owner_ = std::this_thread::get_id();
            count_ = 1;
        }
        if (fd_ < 0)
            return WAIT_OBJECT_0;
        if (!LockFile(timeout_ms, deadline)) {
            std::lock_guard lock(guard_);
            owner_.reset();
            count_ = 0;
            released_.notify_all();
            return WAIT_TIMEOUT;
        }
        char state = '0';
        bool abandoned = ::pread(fd_, &state, 1, 0) == 1 && state == '1';
        WriteState('1');
        return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }

    bool Release()
    {
        std::lock_guard lock(guard_);
        if (owner_ != std::this_thread::get_id()) {
            SetLastError(ERROR_NOT_OWNER);
            return false;
        }
        if (--count_ == 0) {
            if (fd_ >= 0) {
                WriteState('0');
                ::flock(fd_, LOCK_UN);
            }
            owner_.reset();
            released_.notify_all();
        }
        return true;
    }

private:
    bool LockFile(DWORD timeout_ms, Clock::time_point deadline)
    {
        if (timeout_ms == INFINITE) {
            while (::flock(fd_, LOCK_EX) != 0)
                if (errno != EINTR)
                    return false;
            return true;
        }
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return true;
            auto now = Clock::now();
            if (now >= deadline)
                return false;
            std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(5), deadline - now));
        }
    }

    void WriteState(char state)
    {
        if (fd_ >= 0)
            [[maybe_unused]] ssize_t ignored = ::pwrite(fd_, &state, 1, 0);
    }

    std::string name_;
    int fd_;
    std::mutex guard_;
    std::condition_variable released_;
    std::optional<std::thread::id> owner_;
    unsigned count_ = 0;
};

struct Registry {
    std::mutex guard;
    std::map<std::string, std::weak_ptr<MutexObject>> by_name;
};

// Never destroyed, like the handle table that refers to its objects.
Registry& Names()
{
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName)
{
    if (!lpName || !*lpName) {
        auto object = std::make_shared<MutexObject>(std::string(), -1);
        if (bInitialOwner)
            object->TakeInitialOwnership();
        SetLastError(ERROR_SUCCESS);
        return platform::detail::AddHandle(object);
    }
    std::string name = lpName;
    auto& registry = Names();
    std::lock_guard lock(registry.guard);
    if (auto existing = registry.by_name[name].lock()) {
        HANDLE handle = platform::detail::AddHandle(existing);
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    auto folder = LockFolder();
    if (!folder) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto file = *folder / LockFileName(name);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        platform::detail::FailFromErrno(errno);
        return nullptr;
    }
    // The mutex exists when some process holds its lock.
    bool exists = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    auto object = std::make_shared<MutexObject>(name, fd);
    if (!exists) {
        if (bInitialOwner)
            object->TakeInitialOwnership();
        else
            ::flock(fd, LOCK_UN);
    }
    registry.by_name[name] = object;
    HANDLE handle = platform::detail::AddHandle(object);
    SetLastError(exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenMutex(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName)
{
    if (!lpName || !*lpName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string name = lpName;
    auto& registry = Names();
    std::lock_guard lock(registry.guard);
    if (auto existing = registry.by_name[name].lock()) {
        SetLastError(ERROR_SUCCESS);
        return platform::detail::AddHandle(existing);
    }
    auto folder = LockFolder();
    if (!folder) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto file = *folder / LockFileName(name);
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // Only a mutex that some process holds exists.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto object = std::make_shared<MutexObject>(name, fd);
    registry.by_name[name] = object;
    SetLastError(ERROR_SUCCESS);
    return platform::detail::AddHandle(object);
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto object = platform::detail::LookUpHandleAs<MutexObject>(hMutex);
    if (!object)
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    return object->Release() ? TRUE : FALSE;
}
