// A folder's names grouped by their case-folded form, as the lookups
// without regard to case keep them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform::detail {

// The name with A-Z folded to a-z; other bytes stay.
std::string Folded(std::string_view name);

// Spellings by folded name; a set keeps them in byte order.
using NamesByFolded = std::map<std::string, std::set<std::string>>;

// Reads a folder's names into by_folded; false when it cannot be read.
// *local tells whether the folder lies on a file system where inotify
// reports every change (on a network file system it misses those made by
// other machines; FUSE and FAT file systems are left out as well).
bool ListFolder(const std::filesystem::path& folder, NamesByFolded& by_folded, bool* local = nullptr);

// The first spelling of name in byte order; nothing when there is none.
std::optional<std::string> FirstSpelling(const NamesByFolded& by_folded, std::string_view name);

} // namespace platform::detail
