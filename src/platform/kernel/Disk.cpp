#include <win/disk.h>
#include <win/error.h>

#include <platform/paths.h>

#include "HostError.h"
#include "PathTranslation.h"

#include <cerrno>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

struct VolumeSpace {
    std::uint64_t unit = 0;        // bytes per allocation unit
    std::uint64_t available = 0;   // units free for this user
    std::uint64_t total = 0;       // units of the volume
    std::uint64_t total_free = 0;  // units free for anybody
};

// The space of the volume that holds a path: the path's nearest existing
// folder is asked, so any path on the volume works.
std::optional<VolumeSpace> SpaceOf(LPCSTR path)
{
    auto translated = platform::detail::Translate(path ? path : "\\");
    if (!translated)
        return std::nullopt;
    std::filesystem::path host = translated->host;
    struct stat st {};
    while (::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (host == translated->drive.host_folder || !host.has_relative_path()) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return std::nullopt;
        }
        host = host.parent_path();
    }
    struct statvfs vfs {};
    if (::statvfs(host.c_str(), &vfs) != 0) {
        platform::detail::FailFromErrno(errno);
        return std::nullopt;
    }
    VolumeSpace space;
    space.unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    space.available = translated->drive.ReadOnly() ? 0 : vfs.f_bavail;
    space.total = vfs.f_blocks;
    space.total_free = translated->drive.ReadOnly() ? 0 : vfs.f_bfree;
    return space;
}

DWORD Clamp32(std::uint64_t value)
{
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(value);
}

} // namespace

BOOL GetDiskFreeSpace(LPCSTR lpRootPathName, LPDWORD lpSectorsPerCluster, LPDWORD lpBytesPerSector,
                      LPDWORD lpNumberOfFreeClusters, LPDWORD lpTotalNumberOfClusters)
{
    auto space = SpaceOf(lpRootPathName);
    if (!space)
        return FALSE;
    // A cluster is the host's allocation unit, told as 512-byte sectors when
    // it is a multiple of 512. Cluster counts beyond 32 bits are clamped to
    // 0xFFFFFFFF, as Windows does for very large volumes.
    DWORD bytes_per_sector = space->unit % 512 == 0 ? 512 : Clamp32(space->unit);
    DWORD sectors_per_cluster = Clamp32(space->unit / bytes_per_sector);
    if (lpSectorsPerCluster)
        *lpSectorsPerCluster = sectors_per_cluster;
    if (lpBytesPerSector)
        *lpBytesPerSector = bytes_per_sector;
    if (lpNumberOfFreeClusters)
        *lpNumberOfFreeClusters = Clamp32(space->available);
    if (lpTotalNumberOfClusters)
        *lpTotalNumberOfClusters = Clamp32(space->total);
    return TRUE;
}

BOOL GetDiskFreeSpaceEx(LPCSTR lpDirectoryName, ULARGE_INTEGER* lpFreeBytesAvailableToCaller,
                        ULARGE_INTEGER* lpTotalNumberOfBytes, ULARGE_INTEGER* lpTotalNumberOfFreeBytes)
{
    auto space = SpaceOf(lpDirectoryName);
    if (!space)
        return FALSE;
    if (lpFreeBytesAvailableToCaller)
        lpFreeBytesAvailableToCaller->QuadPart = space->available * space->unit;
    if (lpTotalNumberOfBytes)
        lpTotalNumberOfBytes->QuadPart = space->total * space->unit;
    if (lpTotalNumberOfFreeBytes)
        lpTotalNumberOfFreeBytes->QuadPart = space->total_free * space->unit;
    return TRUE;
}

UINT GetDriveType(LPCSTR lpRootPathName)
{
    auto full = platform::FullWindowsPath(lpRootPathName ? lpRootPathName : "\\");
    if (!full)
        return DRIVE_NO_ROOT_DIR;
    auto drive = platform::FindDrive((*full)[0]);
    if (!drive)
        return DRIVE_NO_ROOT_DIR;
    struct stat st {};
    if (::stat(drive->host_folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DRIVE_NO_ROOT_DIR;
    switch (drive->kind) {
    case platform::DriveKind::Fixed: return DRIVE_FIXED;
    case platform::DriveKind::Removable: return DRIVE_REMOVABLE;
    case platform::DriveKind::CdRom: return DRIVE_CDROM;
    }
    return DRIVE_UNKNOWN;
}
