// The names of the last few folders looked at, each kept current by an
// inotify watch: the reports of names created, removed or renamed there, by
// this process or any other, are applied before every lookup, so a kept
// folder answers as a fresh listing would without being read again.
#pragma once

#include "NameListing.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct inotify_event;

namespace platform::detail {

class WatchedFolders {
public:
    WatchedFolders();
    ~WatchedFolders();
    WatchedFolders(const WatchedFolders&) = delete;
    WatchedFolders& operator=(const WatchedFolders&) = delete;

    // The first spelling of name in folder, or none; nothing at all when
    // the folder cannot be watched (no inotify, its limits reached, a file
    // system where it misses changes) or read.
    std::optional<std::optional<std::string>> Find(const std::filesystem::path& folder, std::string_view name);

private:
    struct Folder {
        std::string path;
        NamesByFolded by_folded;
        unsigned long long last_use = 0;
    };

    Folder* Watch(const std::filesystem::path& folder);
    int LeastRecentlyUsed() const;
    void Forget(int wd, bool remove_watch);
    void ApplyPendingEvents();
    void Apply(const inotify_event& event);

    std::mutex guard_;
    int fd_;
    std::unordered_map<int, Folder> folders_; // by watch descriptor
    std::unordered_map<std::string, int> by_path_;
    unsigned long long uses_ = 0;
};

} // namespace platform::detail
