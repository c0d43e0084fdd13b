// Looking a name up in a host folder without regard to case.
//
// The folder has to be read for that, which on a large folder costs far more
// than creating a file in it. So the names of the last few folders searched
// are kept: current by an inotify watch where one can be had
// (WatchedFolders), else checked against the folder's time stamps and
// followed through this process's own changes (StampedFolders). Either way
// a lookup answers as a fresh listing would.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// The first name in byte order in the folder that equals name without
// regard to ASCII case; nothing when there is none or the folder cannot be
// read.
std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// Made before an operation of this process that may create, remove or
// rename the names at these host paths, destroyed after it: the kept names
// of their folders follow the change. Operations on kept folders are
// serialised meanwhile.
class FolderChange {
public:
    FolderChange(std::initializer_list<std::filesystem::path> names);
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

private:
    std::unique_lock<std::mutex> lock_;
    std::vector<std::filesystem::path> followed_;
};

} // namespace platform::detail
