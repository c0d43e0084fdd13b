/*
 * Exercises the Win32 file calls and the CRT descriptor calls against a folder of the simulated C:
 * drive. The fixture gives each test an empty folder known by two names, a host path for preparing
 * and inspecting files and a Windows path for the calls under test. Errors are read through
 * GetLastError for Win32 calls and through errno for CRT calls, directly after the call that
 * failed. Many paths differ in case from the files on disk, so case-insensitive lookup is checked
 * along the way.
 */
#include <platform/machine.h>
#include <platform/paths.h>

#include <win/crt.h>
#include <win/kernel.h>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>

namespace {

namespace fs = std::filesystem;

// Gives the names in the order the search returns them. The error is the reason the search could
// not start or, after a listing, the reason it ended, so a complete listing is expected to leave
// ERROR_NO_MORE_FILES.
std::vector<std::string> List(const char* pattern, DWORD* error = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data {};
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) {
        if (error)
            *error = GetLastError();
        return names;
    }
    // FindFirstFile has already filled in the first entry, so it is stored before FindNextFile
    // overwrites the data.
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(find, &data));
    // Read before FindClose, which could otherwise replace the error that ended the loop.
    if (error)
        *error = GetLastError();
    FindClose(find);
    return names;
}

// Sets up a folder named after the running test, so tests do not see each other's files. folder_
// and base_ name the same place and must stay in step.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = platform::SystemDriveFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run may have left, because the listing tests compare the exact
        // set of names.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        base_ = std::string("C:\\") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    std::string At(const std::string& name) const { return base_ + "\\" + name; }

    fs::path folder_;
    std::string base_;
};

TEST_F(FileTest, FolderListingMatchesWindows)
{
    ASSERT_TRUE(CreateDirectory(At("Sub").c_str(), nullptr));
    kernel_test::WriteFile(folder_ / "b.TXT", "bb");
    kernel_test::WriteFile(folder_ / "a.txt", "a");
    kernel_test::WriteFile(folder_ / "noext", "");
    kernel_test::WriteFile(folder_ / "c.txt.bak", "");

    using Names = std::vector<std::string>;
    struct Case {
        std::string pattern;
        Names names;
    };
    // "*.*" also matches names without a dot, such as "noext". For "?.t*" the file "c.txt.bak"
    // matches with "c" for the question mark and "xt.bak" for the star. The order ignores case:
    // "Sub" comes last, although a plain byte order would put its capital letter first.
    const Case cases[] = {
        {At("*.*"), {".", "..", "a.txt", "b.TXT", "c.txt.bak", "noext", "Sub"}},
        {At("*"), {".", "..", "a.txt", "b.TXT", "c.txt.bak", "noext", "Sub"}},
        {At("*.txt"), {"a.txt", "b.TXT"}},
        {At("?.t*"), {"a.txt", "b.TXT", "c.txt.bak"}},
        {At("SUB"), {"Sub"}},
        {base_ + "/s*", {"Sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        DWORD error = 0;
        EXPECT_EQ(List(c.pattern.c_str(), &error), c.names);
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_MORE_FILES));
    }

    WIN32_FIND_DATA data {};
    HANDLE find = FindFirstFile(At("b.txt").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The size is that of "b.TXT", which holds 2 bytes, found here under a lower-case name.
    EXPECT_EQ(data.nFileSizeLow, 2u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    FindClose(find);

    // A drive root lists no "." and "..".
    auto root = List("C:\\*.*");
    EXPECT_EQ(std::count(root.begin(), root.end(), "."), 0);
    EXPECT_EQ(std::count(root.begin(), root.end(), "Windows"), 1);

    DWORD error = 0;
    // A pattern without a match in an existing folder and a pattern in a missing folder fail with
    // different errors.
    EXPECT_TRUE(List(At("*.none").c_str(), &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(List(At("Missing\\*.*").c_str(), &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileTest, ListingMarksSymbolicLinks)
{
    fs::create_directories(folder_ / "real");
    kernel_test::WriteFile(folder_ / "file", "x");
    fs::create_directory_symlink(folder_ / "real", folder_ / "to_folder");
    fs::create_symlink(folder_ / "file", folder_ / "to_file");
    // The target "gone" is never created, so this link points nowhere.
    fs::create_symlink(folder_ / "gone", folder_ / "dangling");

    struct Case {
        const char* name;
        DWORD attributes;
    };
    // A link to a folder carries the directory flag as well as the link flag. The dangling link
    // has no target to take a kind from, so it shows the link flag alone.
    const Case cases[] = {
        {"dangling", FILE_ATTRIBUTE_REPARSE_POINT},
        {"real", FILE_ATTRIBUTE_DIRECTORY},
        {"to_file", FILE_ATTRIBUTE_REPARSE_POINT},
        {"to_folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WIN32_FIND_DATA data {};
        HANDLE find = FindFirstFile(At(c.name).c_str(), &data);
        ASSERT_NE(find, INVALID_HANDLE_VALUE);
        EXPECT_EQ(data.dwFileAttributes, c.attributes);
        FindClose(find);
    }
    // A dangling link is deleted as a link.
    EXPECT_TRUE(DeleteFile(At("dangling").c_str()));
    // symlink_status looks at the link itself. A check that follows the link would report it as
    // missing even before the deletion.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder_ / "dangling")));
}

TEST_F(FileTest, FolderCreationAndRemoval)
{
    EXPECT_TRUE(CreateDirectory(At("One").c_str(), nullptr));
    EXPECT_EQ(GetFileAttributes(At("one").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    kernel_test::WriteFile(folder_ / "One" / "f", "");
    struct Case {
        const char* what;
        BOOL (*call)(const std::string& path);
        const char* path;
        DWORD error;
    };
    auto create = [](const std::string& p) { return CreateDirectory(p.c_str(), nullptr); };
    auto remove = [](const std::string& p) { return RemoveDirectory(p.c_str()); };
    auto erase = [](const std::string& p) { return DeleteFile(p.c_str()); };
    // When only the last part of a path is missing, the error is ERROR_FILE_NOT_FOUND; when a
    // folder above it is missing, it is ERROR_PATH_NOT_FOUND. The cases rely on the folder "One"
    // holding the file "f", and since each call must fail, none of them disturbs the next.
    const Case cases[] = {
        {"create existing", create, "ONE", ERROR_ALREADY_EXISTS},
        {"create without parent", create, "No\\Two", ERROR_PATH_NOT_FOUND},
        {"remove not empty", remove, "One", ERROR_DIR_NOT_EMPTY},
        {"remove a file", remove, "One\\f", ERROR_DIRECTORY},
        {"remove missing", remove, "Gone", ERROR_FILE_NOT_FOUND},
        {"delete a folder", erase, "One", ERROR_ACCESS_DENIED},
        {"delete missing", erase, "One\\g", ERROR_FILE_NOT_FOUND},
        {"delete in missing folder", erase, "No\\g", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset so that an error left by the previous case cannot satisfy this one.
        SetLastError(0);
        EXPECT_FALSE(c.call(At(c.path)));
        EXPECT_EQ(GetLastError(), c.error);
    }

    // The file goes first, because a folder that is not empty cannot be removed.
    EXPECT_TRUE(DeleteFile(At("one\\F").c_str()));
    EXPECT_TRUE(RemoveDirectory(At("one").c_str()));
    EXPECT_FALSE(fs::exists(folder_ / "One"));
}

TEST_F(FileTest, ReadOnlyFilesAreKeptAsOnWindows)
{
    kernel_test::WriteFile(folder_ / "locked.txt", "old");
    kernel_test::WriteFile(folder_ / "new.txt", "new");
    ASSERT_TRUE(SetFileAttributes(At("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(At("locked.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));

    SetLastError(0);
    EXPECT_FALSE(DeleteFile(At("locked.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Neither the replace flag here nor allowing an overwrite in the copy below gets past the
    // read-only attribute of the target.
    EXPECT_FALSE(MoveFileEx(At("new.txt").c_str(), At("locked.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(CopyFile(At("new.txt").c_str(), At("locked.txt").c_str(), FALSE));
    errno = 0;
    EXPECT_EQ(_open(At("locked.txt").c_str(), _O_WRONLY | _O_BINARY), -1);
    EXPECT_EQ(errno, EACCES);
    // The refused calls must also leave the content alone, not just report failure.
    EXPECT_EQ(lumo::test::ReadAll(folder_ / "locked.txt"), "old");

    // FILE_ATTRIBUTE_NORMAL takes the read-only attribute away, after which the same deletion
    // succeeds.
    ASSERT_TRUE(SetFileAttributes(At("locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(At("locked.txt").c_str()));

    // A file created without _S_IWRITE is read-only from the start.
    int fd = _open(At("made.txt").c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD);
    ASSERT_GE(fd, 0);
    _close(fd);
    // The missing write permission at creation shows up as the read-only attribute, though the
    // creating descriptor itself was opened for writing.
    EXPECT_EQ(GetFileAttributes(At("made.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

TEST_F(FileTest, CopyAndMove)
{
    // The length is given because the content has a zero byte in the middle; without it the string
    // would end after "a".
    kernel_test::WriteFile(folder_ / "src.bin", std::string("a\0b", 3));
    kernel_test::WriteFile(folder_ / "old.bin", "previous");

    SetLastError(0);
    // The last argument TRUE means fail if the target exists. The target check gives
    // ERROR_FILE_EXISTS here, while a move onto an existing file below gives ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(CopyFile(At("src.bin").c_str(), At("old.bin").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFile(At("SRC.bin").c_str(), At("copy.bin").c_str(), TRUE));
    EXPECT_EQ(lumo::test::ReadAll(folder_ / "copy.bin"), std::string("a\0b", 3));
    EXPECT_FALSE(CopyFile(At("none.bin").c_str(), At("x.bin").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    EXPECT_FALSE(MoveFileEx(At("copy.bin").c_str(), At("old.bin").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The refused copy and the refused move have both left the target as it was.
    EXPECT_EQ(lumo::test::ReadAll(folder_ / "old.bin"), "previous");
    EXPECT_TRUE(MoveFileEx(At("copy.bin").c_str(), At("old.bin").c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(lumo::test::ReadAll(folder_ / "old.bin"), std::string("a\0b", 3));
    EXPECT_FALSE(fs::exists(folder_ / "copy.bin"));
    EXPECT_TRUE(MoveFileEx(At("old.bin").c_str(), At("Renamed.bin").c_str(), 0));
    EXPECT_TRUE(fs::exists(folder_ / "Renamed.bin"));
}

TEST_F(FileTest, DescriptorRoundTrip)
{
    const std::string path = At("data.bin");
    int fd = _open(path.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    ASSERT_GE(fd, 0);
    // The descriptor must be closed on exec, so that programs started later do not inherit it.
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(_write(fd, "hello world", 11), 11);
    EXPECT_EQ(_telli64(fd), 11);
    EXPECT_EQ(_eof(fd), 1);
    EXPECT_EQ(_filelengthi64(fd), 11);
    // The file is 11 bytes long, so 5 back from the end is position 6, where "world" begins.
    EXPECT_EQ(_lseeki64(fd, -5, SEEK_END), 6);
    EXPECT_EQ(_eof(fd), 0);
    char buffer[16] = {};
    // The buffer starts zeroed and only 5 of its 16 bytes are filled, so it is a terminated string
    // for the comparison below.
    EXPECT_EQ(_read(fd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "world");
    // Reading at the end of the file gives 0, which is not an error.
    EXPECT_EQ(_read(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(_lseeki64(fd, 0, SEEK_SET), 0);
    // 7 is not a valid origin, so the seek is refused.
    EXPECT_EQ(_lseeki64(fd, 0, 7), -1);
    EXPECT_EQ(_commit(fd), 0);
    EXPECT_EQ(_close(fd), 0);
    // The descriptor is closed by now, so reading from it must fail.
    EXPECT_EQ(_read(fd, buffer, 1), -1);

    fd = _open(At("DATA.BIN").c_str(), _O_WRONLY | _O_APPEND | _O_BINARY);
    ASSERT_GE(fd, 0);
    // Append mode writes at the end although the file was just opened, which makes the content 12
    // bytes long.
    EXPECT_EQ(_write(fd, "!", 1), 1);
    _close(fd);
    EXPECT_EQ(lumo::test::ReadAll(folder_ / "data.bin"), "hello world!");

    errno = 0;
    // _O_EXCL together with _O_CREAT refuses a file that already exists.
    EXPECT_EQ(_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(_open(At("missing.bin").c_str(), _O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
    // A drive that is not mapped gives the same ENOENT as a missing file.
    EXPECT_EQ(_open("Q:\\x.bin", _O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_open(base_.c_str(), _O_RDONLY), -1); // a folder
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(_fsopen(base_.c_str(), "rb", _SH_DENYNO), nullptr);

    FILE* stream = _fsopen(At("stream.txt").c_str(), "wb", _SH_DENYNO);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(fcntl(fileno(stream), F_GETFD) & FD_CLOEXEC);
    std::fputs("line\n", stream);
    std::fclose(stream);
    stream = _fsopen(At("STREAM.txt").c_str(), "rb", _SH_DENYNO);
    ASSERT_NE(stream, nullptr);
    char line[8] = {};
    EXPECT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "line\n");
    std::fclose(stream);

    // Mode 6 asks for read and write access, mode 0 below only whether the file exists.
    EXPECT_EQ(_access(path.c_str(), 6), 0);
    EXPECT_EQ(_unlink(path.c_str()), 0);
    EXPECT_EQ(_access(path.c_str(), 0), -1);
}

TEST_F(FileTest, DescriptorLocksExcludeOtherDescriptorsUntilReleased)
{
    const std::string path = At("lock.bin");
    int first = _open(path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY);
    // A second open of the same file is needed here; a duplicate of the first descriptor would
    // share its file position.
    int second = _open(path.c_str(), _O_RDWR | _O_BINARY);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // The lock covers 1 byte from the current position. Nothing is read or written, so both
    // descriptors stay at 0 and compete for the same byte, even though the file is empty.
    EXPECT_EQ(_locking(first, _LK_NBLCK, 1), 0);
    errno = 0;
    // Classic POSIX record locks belong to the process and would let this call succeed, so they
    // cannot provide this behaviour.
    EXPECT_EQ(_locking(second, _LK_NBLCK, 1), -1) << "the same process holds it through another descriptor";
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(_locking(first, _LK_UNLCK, 1), 0);
    EXPECT_EQ(_locking(second, _LK_NBLCK, 1), 0);
    // The roles are now swapped: the descriptor that held the lock first is refused while the
    // second one has it.
    EXPECT_EQ(_locking(first, _LK_NBLCK, 1), -1);
    _close(second); // closing the holder's descriptor frees the lock
    EXPECT_EQ(_locking(first, _LK_NBLCK, 1), 0);
    _close(first);
}

TEST_F(FileTest, TemporaryFiles)
{
    char temp[MAX_PATH] = {};
    DWORD length = GetTempPath(MAX_PATH, temp);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(temp[length - 1], '\\');
    // The Windows path must lead back to the host's TMPDIR, which has to be set for this test.
    EXPECT_EQ(platform::HostPathOf(temp).value_or(""), fs::path(std::getenv("TMPDIR")));

    char name[MAX_PATH] = {};
    // With 0 as the number the call picks one itself, creates the file and returns the number
    // used.
    UINT unique = GetTempFileName(base_.c_str(), "ini", 0, name);
    ASSERT_NE(unique, 0u);
    char expected[MAX_PATH];
    // The number appears in upper-case hexadecimal without leading zeros.
    std::snprintf(expected, sizeof expected, "%s\\ini%X.TMP", base_.c_str(), unique);
    EXPECT_STREQ(name, expected);
    EXPECT_EQ(GetFileAttributes(name), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    char second[MAX_PATH] = {};
    // The first file still exists, so its number is taken and another one must be chosen.
    EXPECT_NE(GetTempFileName(base_.c_str(), "ini", 0, second), unique);

    // With a number of its own, only the name is formed.
    EXPECT_EQ(GetTempFileName(base_.c_str(), "abcdef", 0x1A2B, name), 0x1A2Bu);
    // Only the first three letters of the prefix are used: "abcdef" with 0x1A2B gives
    // "abc1A2B.TMP".
    EXPECT_EQ(std::string(name), base_ + "\\abc1A2B.TMP");
    EXPECT_EQ(GetFileAttributes(name), INVALID_FILE_ATTRIBUTES);
    // 0 reports failure, here because the folder for the file does not exist.
    EXPECT_EQ(GetTempFileName(At("missing").c_str(), "x", 0, name), 0u);
}

} // namespace
