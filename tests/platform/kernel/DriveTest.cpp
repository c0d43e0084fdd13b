/*
 * Maps drive letters to scratch folders on the host and checks what the Win32 and CRT calls then
 * report for them. Each test sets up or inspects files through the host folder and goes through
 * the drive letter for the call under test, so both views are compared. The mapping lives in a
 * text table under the machine root, which outlasts a single object, so a test must unmap what it
 * mapped.
 */
#include <platform/drives.h>
#include <platform/machine.h>

#include <win/crt.h>
#include <win/kernel.h>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"

#include <test_support/TestRoot.h>

#include <cerrno>

#include <sys/statvfs.h>

namespace {

namespace fs = std::filesystem;

// A drive mapped for one test and unmapped after it.
class MappedDrive {
public:
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    // A failed mapping is therefore recorded and the test goes on.
    MappedDrive(char letter, platform::DriveKind kind) : letter_(letter), folder_(lumo::test::MakeScratchFolder("drive"))
    {
        EXPECT_TRUE(platform::MapDrive(letter, folder_, kind));
    }
    ~MappedDrive() { platform::UnmapDrive(letter_); }
    const fs::path& Folder() const { return folder_; }

private:
    char letter_;
    fs::path folder_;
};

TEST(DriveTest, ReadOnlyDriveRefusesEveryWrite)
{
    MappedDrive cd('R', platform::DriveKind::CdRom);
    // The file is put in place through the host folder, since the drive itself refuses writes.
    kernel_test::WriteFile(cd.Folder() / "Setup" / "readme.txt", "hello");

    EXPECT_EQ(GetDriveType("R:\\"), static_cast<UINT>(DRIVE_CDROM));
    // The path differs in case from the file on the host, so this also checks that lookup ignores
    // case.
    EXPECT_EQ(GetFileAttributes("r:\\setup\\README.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    int fd = _open("R:\\Setup\\readme.txt", _O_RDONLY | _O_BINARY);
    ASSERT_GE(fd, 0);
    char text[8] = {};
    // The file holds 5 bytes and the buffer 8, so the read stops at the end of the file.
    EXPECT_EQ(_read(fd, text, sizeof text), 5);
    _close(fd);

    struct Write {
        const char* what;
        bool (*run)();
    };
    const Write writes[] = {
        {"CreateDirectory", [] { return CreateDirectory("R:\\New", nullptr) != FALSE; }},
        {"DeleteFile", [] { return DeleteFile("R:\\Setup\\readme.txt") != FALSE; }},
        {"RemoveDirectory", [] { return RemoveDirectory("R:\\Setup") != FALSE; }},
        {"CopyFile", [] { return CopyFile("R:\\Setup\\readme.txt", "R:\\copy.txt", FALSE) != FALSE; }},
        {"MoveFileEx", [] { return MoveFileEx("R:\\Setup\\readme.txt", "R:\\moved.txt", 0) != FALSE; }},
        {"SetFileAttributes", [] { return SetFileAttributes("R:\\Setup\\readme.txt", FILE_ATTRIBUTE_NORMAL) != FALSE; }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.what);
        // Clearing the error first keeps the ERROR_ACCESS_DENIED of the previous case from passing
        // for this one.
        SetLastError(0);
        EXPECT_FALSE(write.run());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    errno = 0;
    EXPECT_EQ(_open("R:\\new.txt", _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(_fsopen("R:\\Setup\\readme.txt", "ab", _SH_DENYNO), nullptr);
    // Mode 2 asks for write access and mode 4 for read access.
    EXPECT_EQ(_access("R:\\Setup\\readme.txt", 2), -1);
    EXPECT_EQ(_access("R:\\Setup\\readme.txt", 4), 0);
    EXPECT_TRUE(fs::exists(cd.Folder() / "Setup" / "readme.txt"));
    EXPECT_FALSE(fs::exists(cd.Folder() / "New"));
    // Like a real disc, it has no free space.
    ULARGE_INTEGER available {};
    ASSERT_TRUE(GetDiskFreeSpaceEx("R:\\", &available, nullptr, nullptr));
    EXPECT_EQ(available.QuadPart, 0u);
}

TEST(DriveTest, TableIsReadableTextAndUnmappedDrivesDoNotExist)
{
    {
        MappedDrive fixed('F', platform::DriveKind::Fixed);
        auto table = lumo::test::ReadAll(platform::MachineRoot() / "drives");
        // A table line is the letter with a colon, the kind and the host folder, separated by
        // spaces.
        EXPECT_NE(table.find("F: fixed " + fixed.Folder().string() + "\n"), std::string::npos) << table;
        EXPECT_EQ(GetDriveType("F:\\"), static_cast<UINT>(DRIVE_FIXED));
        EXPECT_TRUE(CreateDirectory("f:\\made", nullptr));
        EXPECT_TRUE(fs::is_directory(fixed.Folder() / "made"));
    }
    // The inner scope has ended, so the destructor has already removed the mapping, while the
    // folder behind it was not deleted there.
    EXPECT_EQ(GetDriveType("F:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    EXPECT_EQ(GetFileAttributes("F:\\made"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes("F:\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(CreateDirectory("F:\\again", nullptr));
    EXPECT_EQ(GetDriveType("C:\\"), static_cast<UINT>(DRIVE_FIXED));
    EXPECT_EQ(GetDriveType("Z:\\"), static_cast<UINT>(DRIVE_FIXED));

    // A line a person mistyped is skipped; the others still count.
    kernel_test::WriteFile(platform::MachineRoot() / "drives", "# mine\nG: floppy /tmp\nH: cdrom /tmp\nnonsense\n");
    // The edited table counts at the next query without any reload call. G: is dropped because
    // "floppy" is not an accepted kind.
    EXPECT_EQ(GetDriveType("G:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    EXPECT_EQ(GetDriveType("H:\\"), static_cast<UINT>(DRIVE_CDROM));
    EXPECT_TRUE(platform::UnmapDrive('H'));
    EXPECT_EQ(GetDriveType("H:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
}

TEST(DriveTest, FreeSpaceIsTheVolumesFreeSpace)
{
    MappedDrive fixed('S', platform::DriveKind::Fixed);
    // Free space can change while the test runs, so one reading before the call and one after it
    // bracket the reported value.
    struct statvfs before {};
    ASSERT_EQ(statvfs(fixed.Folder().c_str(), &before), 0);
    DWORD sectors = 0, bytes = 0, free_clusters = 0, total_clusters = 0;
    // Any path on the volume does, also one that does not exist yet.
    ASSERT_TRUE(GetDiskFreeSpace("S:\\no\\such\\folder\\", &sectors, &bytes, &free_clusters, &total_clusters));
    struct statvfs after {};
    ASSERT_EQ(statvfs(fixed.Folder().c_str(), &after), 0);

    // The first factor is widened to 64 bits so that the product of three DWORD values does not
    // wrap at 4 GiB.
    std::uint64_t reported = std::uint64_t(free_clusters) * sectors * bytes;
    std::uint64_t low = std::min(before.f_bavail, after.f_bavail) * before.f_frsize;
    std::uint64_t high = std::max(before.f_bavail, after.f_bavail) * before.f_frsize;
    // The volume is shared with whatever else runs on the machine, and the
    // report counts whole clusters: allow one cluster beyond the bracket.
    const std::uint64_t cluster = std::uint64_t(sectors) * bytes;
    // The cluster count is a DWORD and stays at its maximum when the volume has more. With
    // 4096-byte clusters that limit is reached at about 16 TiB.
    if (high / cluster <= 0xFFFFFFFFu) {
        EXPECT_GE(reported + cluster, low);
        EXPECT_LE(reported, high + cluster);
    } else {
        EXPECT_EQ(free_clusters, 0xFFFFFFFFu);
    }
    EXPECT_GE(total_clusters, free_clusters);

    ULARGE_INTEGER available {}, total {}, total_free {};
    ASSERT_TRUE(GetDiskFreeSpaceEx("s:\\", &available, &total, &total_free));
    // The Ex call reports bytes, not clusters, and is allowed 64 MiB of drift on either side.
    EXPECT_GE(available.QuadPart + (64u << 20), low);
    EXPECT_LE(available.QuadPart, high + (64u << 20));

    SetLastError(0);
    // No test here maps Y:, so both calls must fail on a drive that does not exist.
    EXPECT_FALSE(GetDiskFreeSpace("Y:\\", &sectors, &bytes, &free_clusters, &total_clusters));
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GetDiskFreeSpaceEx("Y:\\", &available, nullptr, nullptr));
}

} // namespace
