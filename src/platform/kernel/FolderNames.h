// Looking a name up in a host folder without regard to case.
//
// The folder has to be read for that, which on a large folder costs far more
// than creating a file in it. So the names of the last few folders searched
// are kept, and an inotify watch on each folder reports every name that is
// created, removed or renamed there afterwards, by this process or any
// other; the pending reports are applied before each lookup, so a lookup
// answers as a fresh listing would. A folder that cannot be watched (no
// inotify, watch limits) is read every time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

// The first name in byte order in the folder that equals name without
// regard to ASCII case; nothing when there is none or the folder cannot be
// read.
std::optional<std::string> FindNameIgnoringCase(const std::filesystem::path& folder, std::string_view name);

} // namespace platform::detail
