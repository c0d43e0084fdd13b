#include "FolderNames.h"

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::detail {
namespace {

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

using NamesByFolded = std::map<std::string, std::set<std::string>>;

// Reads a folder's names into by_folded; false when it cannot be read.
// *local tells whether the folder lies on a local file system, where
// inotify reports every change (on a network file system it misses those
// made by other machines).
bool ListFolder(const std::filesystem::path& folder, NamesByFolded& by_folded, bool* local = nullptr)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    if (local) {
        struct statfs fs {};
        const auto type = ::fstatfs(::dirfd(dir), &fs) == 0 ? static_cast<unsigned long>(fs.f_type) : 0ul;
        // ext2/3/4, tmpfs, xfs, btrfs, f2fs, overlay.
        *local = type == 0xEF53 || type == 0x01021994 || type == 0x58465342 || type == 0x9123683E ||
                 type == 0xF2F52010 || type == 0x794C7630;
    }
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            by_folded[Folded(name)].emplace(name);
    }
    ::closedir(dir);
    return true;
}

constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;
// How many folders are kept; the one used longest ago makes room.
constexpr std::size_t kKeptFolders = 8;

class WatchedFolders {
public:
    WatchedFolders() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~WatchedFolders()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The first spelling of name in folder, or none; nothing at all when
    // the folder cannot be watched or read.
    std::optional<std::optional<std::string>> Find(const std::filesystem::path& folder, std::string_view name)
    {
        std::lock_guard lock(guard_);
        if (fd_ < 0)
            return std::nullopt;
        ApplyPendingEvents();
        Folder* entry = Watch(folder);
        if (!entry)
            return std::nullopt;
        entry->last_use = ++uses_;
        auto found = entry->by_folded.find(Folded(name));
        if (found == entry->by_folded.end() || found->second.empty())
            return std::optional<std::string>();
        return std::optional<std::string>(*found->second.begin());
    }

private:
    struct Folder {
        std::string path;
        NamesByFolded by_folded; // spellings by folded name
        unsigned long long last_use = 0;
    };

    Folder* Watch(const std::filesystem::path& folder)
    {
        if (auto known = by_path_.find(folder.native()); known != by_path_.end())
            return &folders_.at(known->second);
        if (folders_.size() >= kKeptFolders)
            Forget(LeastRecentlyUsed(), true);
        // Watch first, then list: a change made while the listing runs is
        // also reported, and applying it again changes nothing.
        int wd = ::inotify_add_watch(fd_, folder.c_str(), kNameEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (wd < 0)
            return nullptr;
        if (folders_.count(wd)) // another spelling of a folder already kept
            Forget(wd, false);
        Folder entry;
        entry.path = folder.native();
        bool local = false;
        if (!ListFolder(folder, entry.by_folded, &local) || !local) {
            ::inotify_rm_watch(fd_, wd);
            return nullptr;
        }
        by_path_[entry.path] = wd;
        return &(folders_[wd] = std::move(entry));
    }

    int LeastRecentlyUsed() const
    {
        auto oldest = folders_.begin();
        for (auto it = folders_.begin(); it != folders_.end(); ++it)
            if (it->second.last_use < oldest->second.last_use)
                oldest = it;
        return oldest->first;
    }

    void Forget(int wd, bool remove_watch)
    {
        auto found = folders_.find(wd);
        if (found == folders_.end())
            return;
        by_path_.erase(found->second.path);
        folders_.erase(found);
        if (remove_watch)
            ::inotify_rm_watch(fd_, wd);
    }

    void ApplyPendingEvents()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return; // EAGAIN: nothing more is pending
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                Apply(*event);
            }
        }
    }

    void Apply(const inotify_event& event)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            // Reports were lost: nothing kept can be trusted.
            while (!folders_.empty())
                Forget(folders_.begin()->first, true);
            return;
        }
        auto found = folders_.find(event.wd);
        if (found == folders_.end())
            return;
        if (event.mask & kGoneEvents) {
            Forget(event.wd, (event.mask & IN_IGNORED) == 0);
            return;
        }
        if (event.len == 0 || !(event.mask & kNameEvents))
            return;
        std::string name(event.name); // zero-padded to event.len
        auto& spellings = found->second.by_folded[Folded(name)];
        if (event.mask & (IN_CREATE | IN_MOVED_TO))
            spellings.insert(name);
        else
            spellings.erase(name);
    }

    std::mutex guard_;
    int fd_;
    std::unordered_map<int, Folder> folders_;
    std::unordered_map<std::string, int> by_path_;
    unsigned long long uses_ = 0;
};

} // namespace

std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name)
{
    // Never destroyed: a path may still be translated while the process
    // ends.
    static auto* watched = new WatchedFolders;
    if (auto answer = watched->Find(folder, name))
        return *answer;
    NamesByFolded by_folded;
    if (!ListFolder(folder, by_folded))
        return std::nullopt;
    auto found = by_folded.find(Folded(name));
    if (found == by_folded.end())
        return std::nullopt;
    return *found->second.begin();
}

} // namespace platform::detail
