// The names of the last few folders looked at where no inotify watch can be
// had, each with the folder's stamp (device, inode, modification and change
// times) from just before it was read. A name created, removed or renamed
// in a folder, by anyone, changes the folder's times, so a kept listing
// answers only while the stamp is unchanged. The changes this process makes
// itself are applied to the kept names as it makes them, and the stamp is
// taken again after each, so that making many files in one folder does not
// read the folder again for every file.
#pragma once

#include "NameListing.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::detail {

class StampedFolders {
public:
    // The first spelling of name in folder, or none; nothing at all when
    // the folder cannot be read.
    std::optional<std::optional<std::string>> Find(const std::filesystem::path& folder, std::string_view name);

    // A change of this process to the name's folder: Lock, then BeginChange
    // before the operation (false when the folder is not kept, or no longer
    // current, which drops it), EndChange after it for each name that began
    // with true, then unlock.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(guard_); }
    bool BeginChange(const std::filesystem::path& name);
    void EndChange(const std::filesystem::path& name);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    struct Folder {
        Stamp stamp;
        NamesByFolded by_folded;
        unsigned long long last_use = 0;
    };

    static std::optional<Stamp> StampOf(const std::filesystem::path& folder);
    Folder* Current(const std::filesystem::path& folder);
    void MakeRoom();

    std::mutex guard_;
    std::unordered_map<std::string, Folder> folders_; // by host path
    unsigned long long uses_ = 0;
};

} // namespace platform::detail
