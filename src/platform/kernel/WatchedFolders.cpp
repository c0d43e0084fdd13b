/*
 * Answers name lookups from kept folder listings that inotify events keep up to date. A lookup
 * takes the lock, drains the queued events into the kept listings, then finds the folder or starts
 * watching and listing it. The watch descriptor ties the parts together: events carry it, listings
 * are keyed by it, and a second map leads to it from the folder's path. Both maps must change
 * together.
 */
#include "WatchedFolders.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace platform::detail {
namespace {

constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// The kernel sends IN_IGNORED and IN_UNMOUNT unasked, so Watch requests just the other two.
constexpr uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;
// How many folders are kept; the one used longest ago makes room.
constexpr std::size_t kKeptFolders = 8;

} // namespace

WatchedFolders::WatchedFolders() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

WatchedFolders::~WatchedFolders()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::optional<std::string>> WatchedFolders::Find(const std::filesystem::path& folder,
                                                                std::string_view name)
{
    std::lock_guard lock(guard_);
    if (fd_ < 0)
        return std::nullopt;
    // Must precede Watch: an event may drop this very folder, which then has to be listed afresh.
    ApplyPendingEvents();
    Folder* entry = Watch(folder);
    if (!entry)
        return std::nullopt;
    entry->last_use = ++uses_;
    return FirstSpelling(entry->by_folded, name);
}

WatchedFolders::Folder* WatchedFolders::Watch(const std::filesystem::path& folder)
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
    // inotify returns the same descriptor for the same inode, so the watch must stay: the new
    // entry takes it over.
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

int WatchedFolders::LeastRecentlyUsed() const
{
    // Needs at least one kept folder, or the final dereference is invalid.
    auto oldest = folders_.begin();
    for (auto it = folders_.begin(); it != folders_.end(); ++it)
        if (it->second.last_use < oldest->second.last_use)
            oldest = it;
    return oldest->first;
}

void WatchedFolders::Forget(int wd, bool remove_watch)
{
    auto found = folders_.find(wd);
    if (found == folders_.end())
        return;
    // The path is read from the entry, so this erase comes first.
    by_path_.erase(found->second.path);
    folders_.erase(found);
    if (remove_watch)
        ::inotify_rm_watch(fd_, wd);
}

void WatchedFolders::ApplyPendingEvents()
{
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0)
            return; // EAGAIN: nothing more is pending
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: a 16-byte header with len 16 advances by 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            Apply(*event);
        }
    }
}

void WatchedFolders::Apply(const inotify_event& event)
{
    // Tested before the lookup because an overflow event carries descriptor -1, which matches no
    // folder.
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
        // IN_IGNORED means the kernel has already removed the watch.
        Forget(event.wd, (event.mask & IN_IGNORED) == 0);
        return;
    }
    if (event.len == 0 || !(event.mask & kNameEvents))
        return;
    std::string name(event.name); // zero-padded to event.len
    // Spellings that fold alike share one set, so deleting one leaves the others.
    auto& spellings = found->second.by_folded[Folded(name)];
    if (event.mask & (IN_CREATE | IN_MOVED_TO))
        spellings.insert(name);
    else
        spellings.erase(name);
}

} // namespace platform::detail
