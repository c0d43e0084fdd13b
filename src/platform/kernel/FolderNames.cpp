#include "FolderNames.h"

#include "StampedFolders.h"
#include "WatchedFolders.h"

#include <atomic>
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
// file system where inotify cannot be used; LUMO_INOTIFY=on: folders are
// watched from the first lookup.
enum class Watches { Later, Off, On };

Watches WatchSetting()
{
    const char* setting = std::getenv("LUMO_INOTIFY");
    if (setting && std::strcmp(setting, "off") == 0)
        return Watches::Off;
    if (setting && std::strcmp(setting, "on") == 0)
        return Watches::On;
    return Watches::Later;
}

// Lookups answered from folder stamps before folders are watched. An
// inotify instance costs its process up to about 20 ms when it is closed at
// the end (the kernel waits for a grace period), more than a short program
// (a tool, a skin's first paint) spends on all its lookups; a program that
// looks up more than this pays it for watches that serve it from then on.
constexpr unsigned kLookupsBeforeWatches = 256;

bool UseWatches()
{
    static std::atomic<unsigned> lookups{0};
    switch (WatchSetting()) {
    case Watches::Off: return false;
    case Watches::On: return true;
    case Watches::Later: break;
    }
    return lookups.fetch_add(1, std::memory_order_relaxed) >= kLookupsBeforeWatches;
}

} // namespace

std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name)
{
    if (UseWatches())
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
