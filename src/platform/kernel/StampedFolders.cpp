#include "StampedFolders.h"

namespace platform::detail {
namespace {

// How many folders are kept; the one used longest ago makes room.
constexpr std::size_t kKeptFolders = 8;

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool StampedFolders::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed);
}

std::optional<StampedFolders::Stamp> StampedFolders::StampOf(const std::filesystem::path& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

std::optional<std::optional<std::string>> StampedFolders::Find(const std::filesystem::path& folder,
                                                                std::string_view name)
{
    std::lock_guard lock(guard_);
    // The stamp before the listing: a change while the listing runs leaves
    // the folder with another stamp, so the next lookup reads it again.
    const auto stamp = StampOf(folder);
    if (!stamp)
        return std::nullopt;
    auto kept = folders_.find(folder.native());
    if (kept == folders_.end() || !(kept->second.stamp == *stamp)) {
        Folder fresh;
        fresh.stamp = *stamp;
        if (!ListFolder(folder, fresh.by_folded))
            return std::nullopt;
        if (kept == folders_.end()) {
            MakeRoom();
            kept = folders_.emplace(folder.native(), Folder()).first;
        }
        kept->second = std::move(fresh);
    }
    kept->second.last_use = ++uses_;
    return FirstSpelling(kept->second.by_folded, name);
}

void StampedFolders::MakeRoom()
{
    if (folders_.size() < kKeptFolders)
        return;
    auto oldest = folders_.begin();
    for (auto it = folders_.begin(); it != folders_.end(); ++it)
        if (it->second.last_use < oldest->second.last_use)
            oldest = it;
    folders_.erase(oldest);
}

StampedFolders::Folder* StampedFolders::Current(const std::filesystem::path& folder)
{
    if (folders_.empty())
        return nullptr;
    auto kept = folders_.find(folder.native());
    if (kept == folders_.end())
        return nullptr;
    const auto stamp = StampOf(folder);
    if (!stamp || !(kept->second.stamp == *stamp)) {
        folders_.erase(kept);
        return nullptr;
    }
    return &kept->second;
}

bool StampedFolders::BeginChange(const std::filesystem::path& name)
{
    return Current(name.parent_path()) != nullptr;
}

void StampedFolders::EndChange(const std::filesystem::path& name)
{
    auto kept = folders_.find(name.parent_path().native());
    if (kept == folders_.end())
        return;
    const auto stamp = StampOf(name.parent_path());
    if (!stamp) {
        folders_.erase(kept);
        return;
    }
    const std::string spelling = name.filename().native();
    struct stat st {};
    auto& spellings = kept->second.by_folded[Folded(spelling)];
    if (::lstat(name.c_str(), &st) == 0)
        spellings.insert(spelling);
    else
        spellings.erase(spelling);
    kept->second.stamp = *stamp;
}

} // namespace platform::detail
