#include <win/error.h>
#include <win/folders.h>
#include <win/time.h>

#include <platform/machine.h>
#include <platform/paths.h>

#include "FolderNames.h"
#include "HostError.h"
#include "PathTranslation.h"
#include "Strings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::detail::CopyOut;

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer)
{
    return CopyOut(platform::detail::CurrentFolder(), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName)
{
    if (!lpPathName)
        return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    auto path = platform::detail::Translate(lpPathName);
    if (!path)
        return FALSE;
    struct stat st {};
    if (::stat(path->host.c_str(), &st) != 0)
        return platform::detail::FailFromErrno(errno, path->host);
    if (!S_ISDIR(st.st_mode))
        return platform::detail::Fail(ERROR_DIRECTORY);
    // The host's current folder follows, so that host-side relative paths
    // and started programs agree with the programs' view.
    if (::chdir(path->host.c_str()) != 0)
        return platform::detail::FailFromErrno(errno, path->host);
    // Stored only after chdir() succeeded, so a failed call leaves both views of the current
    // folder unchanged.
    platform::detail::SetCurrentFolder(path->windows);
    return TRUE;
}

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer)
{
    const char* tmpdir = std::getenv("TMPDIR");
    // A TMPDIR that is unset, empty or relative is passed over in favour of /tmp.
    std::string host = tmpdir && *tmpdir == '/' ? tmpdir : "/tmp";
    std::string path = platform::WindowsPathOf(host);
    if (path.back() != '\\')
        path += '\\';
    return CopyOut(path, lpBuffer, nBufferLength);
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folder(lpPathName);
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/'))
        folder += '\\';
    std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : std::string();
    auto name_of = [&](unsigned number) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
        return folder + prefix + hex + ".TMP";
    };
    auto finish = [&](const std::string& name, UINT number) -> UINT {
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        std::snprintf(lpTempFileName, MAX_PATH, "%s", name.c_str());
        return number;
    };
    if (uUnique != 0)
        return finish(name_of(uUnique), uUnique & 0xFFFF);

    auto translated_folder = platform::detail::TranslateForWrite(folder);
    if (!translated_folder)
        return 0;
    struct stat st {};
    if (::stat(translated_folder->host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    unsigned start = (GetTickCount() ^ static_cast<unsigned>(::getpid()) * 2654435761u) & 0xFFFF;
    for (unsigned step = 0; step < 0x10000; ++step) {
        unsigned number = (start + step) & 0xFFFF;
        if (number == 0)
            continue;
        std::string name = name_of(number);
        auto target = platform::detail::Translate(name);
        if (!target)
            return 0;
        const platform::detail::FolderChange change{target->host};
        int fd = ::open(target->host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return finish(name, number);
        }
        if (errno != EEXIST) {
            platform::detail::FailFromErrno(errno, target->host);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize)
{
    platform::MachineRoot();
    return CopyOut("C:\\Windows", lpBuffer, uSize);
}

UINT GetSystemDirectory(LPSTR lpBuffer, UINT uSize)
{
    platform::MachineRoot();
    return CopyOut("C:\\Windows\\System32", lpBuffer, uSize);
}
