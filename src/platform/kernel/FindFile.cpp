#include <win/error.h>
#include <win/files.h>

#include "FileOps.h"
#include "HostError.h"
#include "KernelObject.h"
#include "PathTranslation.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

using platform::detail::SameNameIgnoringCase;

// Only ASCII letters change, whatever the locale; the bytes of a multibyte character pass through
// as they are.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "*" matches any run of characters, "?" any one character; letters match
// without regard to ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // star is the place of the last "*" met and resume the first name position it does not yet
    // cover. On a mismatch the star takes one more character and matching restarts behind it. With
    // "*ab" and "aab", the star first covers nothing, "a" matches, "b" fails against the second
    // "a"; resume becomes 1 and "ab" then matches to the end. Earlier stars never need another
    // try.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // What is left of the pattern may only be stars, which match nothing at all: "a*" matches "a",
    // but "a?" does not.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool NameMatches(const std::string& pattern, const std::string& name)
{
    // "*.*" means every name, also those without a dot.
    if (pattern == "*" || pattern == "*.*")
        return true;
    if (pattern.find_first_of("*?") == std::string::npos)
        return SameNameIgnoringCase(pattern, name);
    return WildcardMatch(pattern, name);
}

FILETIME FileTimeOf(const struct timespec& ts)
{
    // 100-nanosecond intervals since 1601-01-01.
    const std::uint64_t epoch_offset = 116444736000000000ull;
    // One second and 500 nanoseconds after 1970 gives the offset plus 10000005. Times before 1970
    // work too: a negative tv_sec wraps around in unsigned arithmetic and the sum wraps back.
    std::uint64_t value = epoch_offset + static_cast<std::uint64_t>(ts.tv_sec) * 10000000ull +
                          static_cast<std::uint64_t>(ts.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

class FindObject : public platform::detail::KernelObject {
public:
    std::vector<WIN32_FIND_DATA> entries;
    // Index of the entry to hand out next; it equals entries.size() once the search is used up.
    std::size_t next = 0;
};

WIN32_FIND_DATA EntryOf(const std::string& name, const std::filesystem::path& host, const struct stat& st,
                        bool read_only_drive, bool mount_writable)
{
    WIN32_FIND_DATA data {};
    data.dwFileAttributes = platform::detail::AttributesOf(host, st, read_only_drive, mount_writable);
    data.ftCreationTime = FileTimeOf(st.st_mtim);
    data.ftLastAccessTime = FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileTimeOf(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
        auto size = static_cast<std::uint64_t>(st.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return data;
}

} // namespace

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData)
{
    if (!lpFileName || !lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string pattern_path(lpFileName);
    std::replace(pattern_path.begin(), pattern_path.end(), '/', '\\');
    std::size_t cut = pattern_path.find_last_of('\\');
    if (cut == std::string::npos && pattern_path.size() >= 2 && pattern_path[1] == ':')
        cut = 1;
    std::string folder = cut == std::string::npos ? "." : pattern_path.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? pattern_path : pattern_path.substr(cut + 1);
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (std::any_of(pattern.begin(), pattern.end(),
                    [](char c) { return c != '*' && c != '?' && platform::detail::IsInvalidNameChar(c); })) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    auto translated = platform::detail::Translate(folder);
    if (!translated)
        return INVALID_HANDLE_VALUE;
    struct stat folder_st {};
    if (::stat(translated->host.c_str(), &folder_st) != 0 || !S_ISDIR(folder_st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Whether the folder's file system is mounted writable, asked once for
    // all its entries (a link may lead elsewhere and is asked on its own).
    struct statvfs volume {};
    const bool mount_writable =
        ::statvfs(translated->host.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) == 0;
    // The entries are looked at relative to the open folder, which spares
    // the host walking the folder's path again for each.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(translated->host.c_str()), ::closedir);
    if (!dir) {
        platform::detail::FailFromErrno(errno);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get()))
        names.emplace_back(entry->d_name);
    const int dir_fd = ::dirfd(dir.get());
    // Windows lists no "." and ".." in a drive's root folder.
    bool root = translated->windows.size() == 3;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                   bool dots = name == "." || name == "..";
                                   return (dots && root) || name.size() >= MAX_PATH || !NameMatches(pattern, name);
                               }),
                names.end());
    auto order = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    };
    std::sort(names.begin(), names.end(), order);
    auto object = std::make_shared<FindObject>();
    for (const auto& name : names) {
        struct stat st {};
        if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        auto host = translated->host / name;
        // A symbolic link is listed as what it points to, marked as a
        // reparse point the way Windows marks links, so that callers that
        // walk a tree can leave it unfollowed. A link whose target is gone
        // is listed as a plain file: it can still be deleted.
        bool link = S_ISLNK(st.st_mode);
        bool dangling = false;
        if (link) {
            struct stat target {};
            dangling = ::fstatat(dir_fd, name.c_str(), &target, 0) != 0;
            if (!dangling)
                st = target;
        }
        auto entry = EntryOf(name, host, st, translated->drive.ReadOnly(), mount_writable && !link);
        if (dangling)
            entry.dwFileAttributes = FILE_ATTRIBUTE_REPARSE_POINT;
        else if (link)
            entry.dwFileAttributes = (entry.dwFileAttributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_REPARSE_POINT;
        object->entries.push_back(entry);
    }
    if (object->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *lpFindFileData = object->entries[object->next++];
    SetLastError(ERROR_SUCCESS);
    return platform::detail::AddHandle(object);
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData)
{
    auto object = platform::detail::LookUpHandleAs<FindObject>(hFindFile);
    if (!object || !lpFindFileData)
        return platform::detail::Fail(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    // next does not move here, so further calls at the end keep giving the same error.
    if (object->next >= object->entries.size())
        return platform::detail::Fail(ERROR_NO_MORE_FILES);
    *lpFindFileData = object->entries[object->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    // The type is checked first, so a handle to another kind of object is refused and stays open.
    if (!platform::detail::LookUpHandleAs<FindObject>(hFindFile))
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    return platform::detail::RemoveHandle(hFindFile) ? TRUE : FALSE;
}
