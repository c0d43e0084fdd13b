#include "StarterFolder.h"

#include <base/Exception.h>
#include <base/LogFile.h>
#include <it/ITEntryRules.h>
#include <ufs/Folders.h>

#include <win/crt.h>
#include <win/error.h>
#include <win/files.h>

#include <cstdio>
#include <cstring>

namespace {

// Temporary folder names tried after "_temp": "_temp01" to "_temp99".
constexpr int kLastTempNumber = 99;
// The marker file inside a starter's folder and what it holds once its
// lock is taken; a marker without the text was caught before its starter
// locked it.
const char* const kMarkerName = it::kStarterMarkerName;
const char kMarkerText[] = "temporary folder of a running starter\n";
constexpr unsigned kMarkerLength = sizeof kMarkerText - 1;

std::string FolderName(const std::string& location, int number)
{
    char name[16];
    if (number == 0)
        std::snprintf(name, sizeof name, "_temp");
    else
        std::snprintf(name, sizeof name, "_temp%02d", number);
    return location + name + "\\";
}

// A descriptor closed when it goes out of scope.
struct ScopedFd {
    int fd;
    ~ScopedFd()
    {
        if (fd >= 0)
            _close(fd);
    }
};

// Creates the marker of a folder this starter just made and locks it; -1
// when it cannot (another starter may be looking at it this moment).
int CreateMarker(const std::string& folder)
{
    const std::string marker = folder + kMarkerName;
    int fd = _open(marker.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return -1;
    if (_locking(fd, _LK_NBLCK, 1) == 0 && _write(fd, kMarkerText, kMarkerLength) == int(kMarkerLength))
        return fd;
    _close(fd);
    _unlink(marker.c_str());
    return -1;
}

// Whether the marker, locked by the caller now, was made by a starter that
// had locked it.
bool Completed(int marker)
{
    char text[kMarkerLength + 1] = {};
    return _read(marker, text, sizeof text) == int(kMarkerLength) && std::memcmp(text, kMarkerText, kMarkerLength) == 0;
}

} // namespace

StarterFolder::StarterFolder(const std::string& location)
{
    for (int number = 0; number <= kLastTempNumber; ++number) {
        std::string folder = FolderName(location, number);
        if (!CreateDirectory(folder.c_str(), nullptr)) {
            if (GetLastError() != ERROR_ALREADY_EXISTS)
                break;
            continue;
        }
        marker_ = CreateMarker(folder);
        if (marker_ >= 0) {
            path_ = folder;
            return;
        }
        RemoveDirectory(folder.c_str());
    }
    LUMO_THROW(EK_EXTERNAL, "error: Can't create temporary directory");
}

StarterFolder::~StarterFolder()
{
    if (!keep_)
        Remove();
    if (marker_ >= 0)
        _close(marker_);
}

void StarterFolder::Remove()
{
    // The marker stays locked until the folder is gone, so no other starter
    // takes the folder for a leftover meanwhile.
    if (!removed_)
        RemoveFolderTree(path_.c_str());
    removed_ = true;
}

void StarterFolder::RemoveLeftovers(const std::string& location)
{
    for (int number = 0; number <= kLastTempNumber; ++number) {
        const std::string folder = FolderName(location, number);
        if (!FolderExists(folder.c_str()))
            continue;
        // The lock is held while the folder goes, as its own starter does.
        ScopedFd marker{_open((folder + kMarkerName).c_str(), _O_RDWR | _O_BINARY)};
        if (marker.fd < 0 || _locking(marker.fd, _LK_NBLCK, 1) != 0 || !Completed(marker.fd))
            continue;
        if (g_pCurrentLog)
            g_pCurrentLog->Write("Removing a temporary folder left behind: %s", folder.c_str());
        RemoveFolderTree(folder.c_str());
    }
}
