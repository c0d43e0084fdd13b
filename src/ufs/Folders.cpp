#include <ufs/Folders.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <win/kernel.h>

#include <base/LogFile.h>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The path without trailing separators, except in a one-character path and
// in a drive root ("c:\"), where the separator is part of the name.
std::string WithoutTrailingSeparators(const char* path)
{
    std::string name(path);
    const std::size_t keep = name.size() >= 3 && name[1] == ':' && IsSeparator(name[2]) ? 3 : 1;
    while (name.size() > keep && IsSeparator(name.back()))
        name.pop_back();
    return name;
}

bool IsDirectory(const char* path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The listing of one folder, closed on scope exit.
class FolderListing {
public:
    explicit FolderListing(const std::string& pattern) : handle_(FindFirstFile(pattern.c_str(), &data_)) {}
    ~FolderListing()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // The next entry, or null at the end.
    const WIN32_FIND_DATA* Next()
    {
        if (handle_ == INVALID_HANDLE_VALUE)
            return nullptr;
        if (!first_ && !FindNextFile(handle_, &data_))
            return nullptr;
        first_ = false;
        return &data_;
    }

private:
    WIN32_FIND_DATA data_ {};
    HANDLE handle_;
    bool first_ = true;
};

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// A folder entry that DeleteFile can remove is a symbolic link to a folder:
// a real folder is never deleted as a file. Removing it this way leaves what
// it points to alone.
bool RemovedAsLink(const std::string& path)
{
    return DeleteFile(path.c_str()) != FALSE;
}

struct Entry {
    std::string name;
    DWORD attributes;
};

// Removes what lies in folder (a real folder, not a link; its path ends with
// the separator), then the folder; true when the folder is gone. One
// listing serves both steps: the subfolders in listing order, each removed
// whole before the next and the first that resists ending the step, then
// the files. A link to a folder is removed as a link and never entered.
bool RemoveTreeBelow(const std::string& folder)
{
    std::vector<Entry> entries;
    {
        FolderListing listing(folder + "*.*");
        while (const WIN32_FIND_DATA* entry = listing.Next())
            if (!IsDotEntry(entry->cFileName))
                entries.push_back({entry->cFileName, entry->dwFileAttributes});
    }
    const char separator = folder.back();
    for (const Entry& entry : entries) {
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        const std::string sub = folder + entry.name;
        const bool removed = (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? RemovedAsLink(sub)
                                                                              : RemoveTreeBelow(sub + separator);
        if (!removed)
            break;
    }
    for (const Entry& entry : entries)
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFile((folder + entry.name).c_str());
    return RemoveDirectory(folder.c_str()) != FALSE;
}

} // namespace

bool FolderExists(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    return IsDirectory(WithoutTrailingSeparators(path).c_str());
}

bool MakeFolder(const char* path)
{
    return path != nullptr && CreateDirectory(path, nullptr) != FALSE;
}

bool RemoveFolder(const char* path)
{
    return path != nullptr && RemoveDirectory(path) != FALSE;
}

void RemoveFolderTree(const char* path)
{
    if (path == nullptr || *path == '\0')
        return;
    std::string folder(path);
    const char separator = folder.find('/') != std::string::npos ? '/' : '\\';
    if (folder.back() != separator)
        folder += separator;

    // A link to a folder given as the tree itself: only the link goes. A
    // drive root or "\" is never a link of its own.
    const std::string itself = WithoutTrailingSeparators(path);
    const bool root = itself.size() == 1 || (itself.size() == 3 && itself[1] == ':');
    if (!root && IsDirectory(itself.c_str()) && RemovedAsLink(itself))
        return;

    RemoveTreeBelow(folder);
}

ULONGLONG FreeSpaceMB(const char* location)
{
    DWORD sectors_per_cluster = 0;
    DWORD bytes_per_sector = 0;
    DWORD free_clusters = 0;
    DWORD total_clusters = 0;
    if (!GetDiskFreeSpace(location, &sectors_per_cluster, &bytes_per_sector, &free_clusters, &total_clusters))
        return 0;
    const ULONGLONG free_bytes = ULONGLONG(free_clusters) * sectors_per_cluster * bytes_per_sector;
    return free_bytes >> 20;
}

std::string ProbeFolderName(const char* location)
{
    const std::string base(location != nullptr ? location : "");
    for (int counter = 0;; ++counter) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "_temp%02d", counter);
        std::string name = base + suffix;
        if (!FolderExists(name.c_str()))
            return name;
    }
}

bool ProbeWritable(const char* location, bool use_as_is)
{
    const std::string probe = use_as_is ? std::string(location != nullptr ? location : "") : ProbeFolderName(location);
    if (g_pCurrentLog != nullptr)
        g_pCurrentLog->Write("%s", probe.c_str());
    if (!MakeFolder(probe.c_str()))
        return false;
    RemoveFolder(probe.c_str());
    return true;
}
