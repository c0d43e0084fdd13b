#include "FolderNames.h"

#include "StampedFolders.h"
#include "WatchedFolders.h"

#include <cstdlib>
#include <cstring>

namespace platform::detail {
namespace {

// Never destroyed: a path may still be translated while the process ends.
WatchedFolders& Watched()
{
    static auto* watched = new WatchedFolders;
    return *watched;
}

StampedFolders& Stamped()
{
    static auto* stamped = new StampedFolders;
    return *stamped;
}

// LUMO_INOTIFY=off, for benchmarks and tests: no folder is watched, as on a
// file system where inotify cannot be used.
bool WatchesOff()
{
    const char* setting = std::getenv("LUMO_INOTIFY");
    return setting && std::strcmp(setting, "off") == 0;
}

} // namespace

std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name)
{
    if (!WatchesOff())
        if (auto answer = Watched().Find(folder, name))
            return *answer;
    if (auto answer = Stamped().Find(folder, name))
        return *answer;
    return std::nullopt;
}

FolderChange::FolderChange(std::initializer_list<std::filesystem::path> names) : lock_(Stamped().Lock())
{
    for (const auto& name : names)
        if (Stamped().BeginChange(name))
            followed_.push_back(name);
    if (followed_.empty())
        lock_.unlock();
}

FolderChange::~FolderChange()
{
    for (const auto& name : followed_)
        Stamped().EndChange(name);
}

} // namespace platform::detail
