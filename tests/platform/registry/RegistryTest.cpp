/*
 * Drives the registry calls against hive files on disk and checks both the results of the calls
 * and the text left in the files. Small helpers create keys, set strings and read them back
 * through a newly opened key. The tests of one root share its hive file, so those that store
 * values work under differently named keys, and the two that overwrite a whole hive write the
 * earlier text back at their end. Others fork writer processes to try concurrent and interrupted
 * writes, or hand hive text straight to the parser.
 */
#include "Hive.h"

#include <platform/machine.h>
#include <platform/registry.h>
#include <win/registry.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Opens (creating) a key below a root; fails the test when that fails.
HKEY CreateKey(HKEY root, const char* path, DWORD* disposition = nullptr, REGSAM access = KEY_ALL_ACCESS)
{
    HKEY key = nullptr;
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns a key. After a failure the test goes on with whatever the call left in the key.
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                             disposition),
              ERROR_SUCCESS);
    // The caller owns the key and has to close it.
    return key;
}

// The stored size counts the terminating zero, so "kept" is written as 5 bytes. The length comes
// from the std::string and not from a search for the first zero.
LONG SetString(HKEY key, const char* name, const std::string& text)
{
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
}

// Reads a value from a freshly opened key, so the hive is loaded from disk.
std::string QueryString(HKEY root, const char* path, const char* name, LONG* rc_out = nullptr)
{
    HKEY key = nullptr;
    LONG rc = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
    std::string out;
    if (rc == ERROR_SUCCESS) {
        // Values over 512 bytes do not fit here; for them the query fails and the result is an
        // empty string.
        char buffer[512] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        // The terminating zero stays in the result, which is why callers compare with name + '\0'
        // or with a literal and a length one greater than its text.
        if (rc == ERROR_SUCCESS)
            out.assign(buffer, size);
        RegCloseKey(key);
    }
    // Without rc_out a failed open or query looks the same as a value of no bytes: both return an
    // empty string.
    if (rc_out)
        *rc_out = rc;
    return out;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Registry, ValuesSurviveReopenAndKeysIgnoreCase)
{
    DWORD disposition = 0;
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Reopen", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(SetString(key, "DisplayName", "Brand Name v1.1"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Another spelling opens the same key; the stored size counts the zero.
    std::string value = QueryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\lumo test\\REOPEN", "displayname");
    // The text has 15 characters; the length of 16 takes in the literal's own terminating zero.
    EXPECT_EQ(value, std::string("Brand Name v1.1", 16));

    // Creating a key that exists opens it, and the disposition is what tells the two outcomes
    // apart.
    key = CreateKey(HKEY_LOCAL_MACHINE, "software\\LUMO TEST\\reopen", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);

    // The hive is a text file that keeps the first spelling of each name.
    std::string text = ReadFileText(platform::HiveFileOf(HKEY_LOCAL_MACHINE));
    EXPECT_NE(text.find("[Software\\Lumo Test\\Reopen]"), std::string::npos) << text;
    // The size in the file is the stored one, 16 with the zero, although only 15 characters stand
    // between the quotes.
    EXPECT_NE(text.find("\"DisplayName\" = REG_SZ 16 \"Brand Name v1.1\""), std::string::npos) << text;
    // The lower-case spelling was used in the second create, so finding it would mean that a
    // second entry was added or the first one renamed. The search covers the whole hive, so no
    // other test may store this word under the same root.
    EXPECT_EQ(text.find("reopen"), std::string::npos) << text;
}

TEST(Registry, QueryReportsSizeAndRefusesSmallBuffers)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Lumo Test\\Query");
    ASSERT_EQ(SetString(key, "Text", "abcdef"), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    // A null buffer asks only for type and size: "abcdef" is 6 characters and the zero makes 7.
    ASSERT_EQ(RegQueryValueEx(key, "Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 7u);

    char small[4] = {'x', 'x', 'x', 'x'};
    // The size goes in as the room in the buffer and comes back as the bytes needed, here 4 in and
    // 7 out.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    // A refused read must leave the buffer alone, not fill it with the first 4 bytes. The length
    // is given because the array has no terminator.
    EXPECT_EQ(std::string(small, 4), "xxxx");

    size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST(Registry, ErrorsAsWindowsReportsThem)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\No Such Key", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The path holds two backslashes in a row, so one name in it is empty. That is a malformed
    // path and is told apart from a well-formed path to a missing key.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\\\Double", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
    // A number that no open or create returned must come back as an error code.
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x12345)), ERROR_INVALID_HANDLE);

    // A key opened for reading refuses writes and the creation of subkeys.
    HKEY rw = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\ReadOnly");
    // The key exists from here on, so the refusals below come from the access asked for in each
    // later open and not from a missing key.
    RegCloseKey(rw);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\ReadOnly", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, "Name", "x"), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(key, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    // A write-only key cannot be queried.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\ReadOnly", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    DWORD size = 0;
    // No value "Name" exists, since the write above was refused. The access check therefore has to
    // come before the lookup, or the answer would be ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

// The subkey names of a key, as RegEnumKeyEx lists them.
std::vector<std::string> Subkeys(HKEY root, const char* path)
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    // A key that cannot be opened gives the same empty list as a key without subkeys.
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    char name[64];
    DWORD size = sizeof name;
    // The size goes in as the room including the terminator and comes back as the length without
    // it, so it is set again for each call. Left at 4 after "beta", it would refuse "Gamma", which
    // needs 6, and end the list early. A name of more than 63 characters ends the list too,
    // because any result but success stops the loop.
    for (DWORD i = 0; RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = sizeof name)
        names.emplace_back(name, size);
    RegCloseKey(key);
    return names;
}

TEST(Registry, SubkeysAreListedAndLeafKeysDeleted)
{
    const std::string uninstall = "Software\\Lumo Test\\Uninstall";
    // "Gamma\Patch" creates Gamma on the way to Patch. The listing below shows Gamma alone, as
    // only direct subkeys count, and Gamma later serves as the key that cannot be deleted.
    for (const char* product : {"beta", "Alpha 1.0", "Gamma\\Patch"})
        RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, (uninstall + "\\" + product).c_str()));
    // This handle stays open across the deletion of its key, to see what a write through it
    // answers afterwards.
    HKEY alpha = CreateKey(HKEY_LOCAL_MACHINE, (uninstall + "\\Alpha 1.0").c_str());
    ASSERT_EQ(SetString(alpha, "DisplayName", "Alpha 1.0"), ERROR_SUCCESS);

    // Names in their own spelling, ordered without regard to case.
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, uninstall.c_str()),
              (std::vector<std::string>{"Alpha 1.0", "beta", "Gamma"}));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, uninstall.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    char name[64] = "untouched";
    DWORD size = 9; // "Alpha 1.0" needs 10 with its terminator
    // Too little room for the name leaves the buffer as it was, without a shortened name.
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_STREQ(name, "untouched");
    size = sizeof name;
    // Three subkeys have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(RegEnumKeyEx(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
    // The right to query values does not include the right to list subkeys.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, uninstall.c_str(), 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    // Deleting: a leaf key goes with its values, whatever the spelling; a
    // key with subkeys, a missing key and the key itself are refused.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "software\\lumo test\\uninstall\\ALPHA 1.0"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, (uninstall + "\\Alpha 1.0").c_str()), ERROR_FILE_NOT_FOUND);
    // The open handle is still a valid one, so the error names the deleted key, and the write must
    // not bring the key back.
    EXPECT_EQ(SetString(alpha, "Other", "x"), ERROR_KEY_DELETED);
    RegCloseKey(alpha);
    // Gamma still holds Patch.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, (uninstall + "\\Gamma").c_str()), ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, uninstall.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, "beta"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, ""), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, uninstall.c_str()), (std::vector<std::string>{"Gamma"}));
    std::string text = ReadFileText(platform::HiveFileOf(HKEY_LOCAL_MACHINE));
    // Both the key's name and its DisplayName contained "Alpha", so this shows that the values
    // left the file with the key. As the whole hive is searched, other tests must keep the word
    // out of this root.
    EXPECT_EQ(text.find("Alpha"), std::string::npos) << text;
}

TEST(Registry, ValuesOfAnyBytesRoundTripThroughTheFile)
{
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Bytes");
    // All 256 byte values once each, so that no byte can be lost or changed between memory and the
    // text file unnoticed.
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // The length of 35 is needed because the literal has a zero inside, where the plain
    // constructor would stop. Three more zeros at the end make 38 bytes, and they must not be
    // trimmed to a single terminator.
    const std::string tricky = std::string("quote \" back \\ nl \n cr \r zero \0 mid", 35) + std::string(3, '\0');
    // Four different bytes, so that a change of their order would show.
    const DWORD number = 0x01020304;
    ASSERT_EQ(RegSetValueEx(key, "Binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>(all.data()), 256),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Tricky \"name\"\n", 0, REG_SZ, reinterpret_cast<const BYTE*>(tricky.data()),
                            static_cast<DWORD>(tricky.size())),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // A null name stands for the key's unnamed value, read back below with the name "". It is
    // stored with no bytes at all, and no terminator may be added to it.
    ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 0), ERROR_SUCCESS);
    RegCloseKey(key);

    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    };
    // The names are spelled in another case than when they were written, quotes and line break
    // included, so the lookup is tested along with the data.
    const Case cases[] = {
        {"binary", REG_BINARY, all},
        {"TRICKY \"NAME\"\n", REG_SZ, tricky},
        {"number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)},
        {"", REG_SZ, ""},
    };
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Bytes", 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const auto& c : cases) {
        // Room for the largest case, the 256 bytes of "binary".
        char buffer[300];
        DWORD size = sizeof buffer, type = 0;
        ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
                  ERROR_SUCCESS)
            << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(std::string(buffer, size), c.data) << c.name;
    }
    RegCloseKey(key);
}

TEST(Registry, FirstUseWritesTheShellFolders)
{
    const char* path = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    // Nothing in this test writes to the root, so the folder values have to come from the registry
    // code itself.
    std::string desktop = QueryString(HKEY_CURRENT_USER, path, "Desktop");
    std::string programs = QueryString(HKEY_CURRENT_USER, path, "Programs");
    EXPECT_EQ(desktop, platform::DefaultDesktopFolder() + '\0');
    EXPECT_EQ(programs, platform::DefaultProgramsFolder() + '\0');
    // The hive must be on disk after mere reads.
    EXPECT_TRUE(std::filesystem::exists(platform::HiveFileOf(HKEY_CURRENT_USER)));
}

// Four processes add 25 values each to one key. Each write changes a hive that the others change
// too, so a writer that stored an outdated copy would drop values of its neighbours; all 100 have
// to be there at the end.
TEST(Registry, ConcurrentWritersKeepEveryValue)
{
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 25;
    HKEY parent = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Concurrent");
    // The key is made before the forks, so that the children only have to open it, each with a
    // handle of its own.
    RegCloseKey(parent);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            HKEY key = nullptr;
            // Any result other than zero, which is ERROR_SUCCESS, is a failure. The exit codes
            // tell a failed open (2) from a failed write (3).
            if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Concurrent", 0, KEY_ALL_ACCESS, &key))
                _exit(2);
            for (int i = 0; i < kValuesEach; ++i) {
                std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
                if (SetString(key, name.c_str(), name) != ERROR_SUCCESS)
                    _exit(3);
            }
            // _exit ends the child at once; a return or exit would run the test program's
            // remaining code or its exit handlers a second time.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // The values are checked only after each child has been waited for, when no write can
        // still be under way.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kValuesEach; ++i) {
            std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
            EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Concurrent", name.c_str()), name + '\0');
        }
}

TEST(Registry, CrashDuringWritesLeavesAReadableHive)
{
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Crash");
    ASSERT_EQ(SetString(key, "Before", "kept"), ERROR_SUCCESS);
    RegCloseKey(key);

    // A writer killed at an arbitrary point of its loop.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        HKEY k = nullptr;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Crash", 0, KEY_ALL_ACCESS, &k);
        // Values of some 4000 bytes make each write take longer, so the kill is more likely to
        // fall inside one. The names repeat after 50 (0 and 50 both write "v0"), which keeps the
        // hive near 200 KB however long the loop runs.
        std::string filler(4000, 'f');
        for (int i = 0;; ++i)
            SetString(k, ("v" + std::to_string(i % 50)).c_str(), filler + std::to_string(i));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGKILL);
    // Waiting makes sure that the writer is gone before the hive is read, and leaves no zombie.
    waitpid(pid, nullptr, 0);

    // A stray temporary file of a crashed writer is never read as the hive.
    std::filesystem::path hive = platform::HiveFileOf(HKEY_LOCAL_MACHINE);
    // The unnamed stream is destroyed at the end of this statement, so the text is in the file
    // before the next query.
    std::ofstream(hive.string() + ".tmp") << "[half written";

    EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Crash", "Before"), std::string("kept", 5));
    key = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Crash");
    // Writing has to work as well, held up neither by the killed writer nor by the stray file.
    EXPECT_EQ(SetString(key, "After", "new"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Crash", "After"), std::string("new", 4));
    EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "Software\\Lumo Test\\Crash", "Before"), std::string("kept", 5));
}

TEST(Registry, DamagedHiveIsReportedNotReplaced)
{
    std::filesystem::path hive = platform::HiveFileOf(HKEY_LOCAL_MACHINE);
    // The folder may not exist yet when this test is the first to use the root.
    std::filesystem::create_directories(hive.parent_path());
    std::string before = std::filesystem::exists(hive) ? ReadFileText(hive) : std::string();
    // The value states a size of 1 but has 8 characters of text.
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << "LUMO-REGISTRY 1\n[Key]\n\"v\" = REG_SZ 1 \"too long\"\n";

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Key", 0, KEY_READ, &key), ERROR_BADDB);
    // Creating a key would normally write the hive. It has to fail as opening does, or the damaged
    // file would be replaced by a nearly empty one and its contents lost.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_NE(ReadFileText(hive).find("too long"), std::string::npos);
    // This line is reached even when a check above fails, because they are EXPECT and not ASSERT.
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << before;
}

// A hive file that is damaged or breaks the bounds is refused as a whole,
// naming the line and what is wrong with it.
TEST(Registry, DamagedHiveTextNamesItsLine)
{
    // One "k" and 512 more make 513 levels, one beyond the limit.
    std::string deep = "[k";
    for (int i = 1; i < 513; ++i)
        deep += "\\k";
    deep += "]";
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } kCases[] = {
        {"no magic line", "REGISTRY 1\n", "line 1: not a registry hive"},
        {"key line without its bracket", "LUMO-REGISTRY 1\n[Key\n", "line 2: bad key line"},
        {"doubled separator", "LUMO-REGISTRY 1\n\n[A\\\\B]\n", "line 3: bad key path"},
        {"text longer than its size", "LUMO-REGISTRY 1\n\"v\" = REG_SZ 1 \"too long\"\n", "line 2: bad value line"},
        {"size beyond 32 bits", "LUMO-REGISTRY 1\n\"v\" = REG_SZ 4294967296 \"\"\n", "line 2: bad value line"},
        {"value beyond 1 MiB", "LUMO-REGISTRY 1\n\"v\" = REG_SZ 1048577 \"\"\n", "line 2: value larger than 1 MiB"},
        {"key deeper than 512", "LUMO-REGISTRY 1\n" + deep + "\n", "line 2: key nested deeper than 512 levels"},
        {"broken escape", "LUMO-REGISTRY 1\n\"v\" = REG_SZ 4 \"\\x4\"\n", "line 2: bad value line"},
        {"hex of the wrong length", "LUMO-REGISTRY 1\n\"v\" = REG_BINARY 2 hex:01\n", "line 2: bad value line"},
    };
    for (const auto& c : kCases) {
        std::string error;
        EXPECT_FALSE(platform::registry::Hive::Parse(c.text, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// The writers keep the same bounds, so that a hive they write reads again.
TEST(Registry, WritesBeyondTheBoundsAreRefused)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Lumo Test\\Bounds");
    // One byte over 1 MiB; the second write below passes one byte less and so meets the limit
    // exactly.
    const std::string big((1u << 20) + 1, 'b');
    EXPECT_EQ(RegSetValueEx(key, "Big", 0, REG_BINARY, reinterpret_cast<const BYTE*>(big.data()), DWORD(big.size())),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, "Max", 0, REG_BINARY, reinterpret_cast<const BYTE*>(big.data()), DWORD(big.size() - 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Three keys above it, so 509 more reach the deepest level.
    std::string path = "k";
    // The path gets 509 names, and the refused one below has one more, which would be level 513.
    for (int i = 1; i < 509; ++i)
        path += "\\k";
    HKEY base = CreateKey(HKEY_CURRENT_USER, "Software\\Lumo Test\\Bounds");
    HKEY deep = nullptr;
    EXPECT_EQ(RegCreateKeyEx(base, (path + "\\k").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, nullptr),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKeyEx(base, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(deep);
    RegCloseKey(base);
    // The hive with the largest value and the deepest key reads again.
    DWORD size = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Lumo Test\\Bounds", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "Max", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 1u << 20);
    RegCloseKey(key);
}

// A hive file larger than any hive may be is refused as damaged, and a
// change that would make one is refused before it is written.
TEST(Registry, AHiveStaysWithin64MiB)
{
    std::filesystem::path hive = platform::HiveFileOf(HKEY_LOCAL_MACHINE);
    std::filesystem::create_directories(hive.parent_path());
    const std::string before = std::filesystem::exists(hive) ? ReadFileText(hive) : std::string();
    const std::string value(1000000, 'v');
    std::string text = "LUMO-REGISTRY 1\n[Big]\n";
    for (int i = 0; i < 67; ++i)
        text += "\"v" + std::to_string(i) + "\" = REG_SZ " + std::to_string(value.size()) + " \"" + value + "\"\n";
    ASSERT_LT(text.size(), 64u << 20);
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << text;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Big", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "more", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()), DWORD(value.size())),
              ERROR_CANTWRITE);
    RegCloseKey(key);
    // The refusal must come before the file is touched, so its size is still that of the text
    // written above.
    EXPECT_EQ(std::filesystem::file_size(hive), text.size()) << "the hive was not written";

    // Appends the value lines once more, without the magic and key lines, so that they go on under
    // [Big]. The file grows to about 134 million bytes, and the next open has to notice it.
    std::ofstream(hive, std::ios::binary | std::ios::app) << text.substr(text.find("\"v0"));
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Big", 0, KEY_READ, &key), ERROR_BADDB);
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << before;
}

} // namespace
