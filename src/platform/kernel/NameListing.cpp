#include "NameListing.h"

#include <dirent.h>
#include <sys/vfs.h>

namespace platform::detail {

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool ListFolder(const std::filesystem::path& folder, NamesByFolded& by_folded, bool* local)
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

std::optional<std::string> FirstSpelling(const NamesByFolded& by_folded, std::string_view name)
{
    auto found = by_folded.find(Folded(name));
    if (found == by_folded.end() || found->second.empty())
        return std::nullopt;
    return *found->second.begin();
}

} // namespace platform::detail
