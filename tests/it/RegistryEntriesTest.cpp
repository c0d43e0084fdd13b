// The uninstall entry, the description copy and the registry helpers.
#include "SetupFixture.h"

#include <base/Exception.h>
#include <it/ITRegSetup.h>
#include <it/ITRegistry.h>
#include <platform/registry.h>
#include <ufs/UFSIni.h>

namespace {

using lumo::test::ReadAll;
using lumo::test::SetupTest;

// The last part of the key is the product title: brand, name and version of Description() joined
// by blanks.
const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Night Sky v1.1";

ITRegSetup Description()
{
    ITRegSetup setup;
    setup.prog = {"Acme", "Night Sky", "v1.1", "(c) Acme", "Someone"};
    setup.install = {3, "NightSky.scr"};
    setup.uninstall = {"uninst.exe"};
    return setup;
}

// Undoes the coding of a stored setup.ini by skipping its 8-byte header and swapping the two
// halves of each byte, so 0xB5 becomes 0x5B, the '['. The text must hold at least 8 bytes, or
// substr throws; the caller asserts that first.
std::string Decoded(const std::string& stored)
{
    std::string text = stored.substr(8);
    for (char& c : text) {
        // Unsigned, so that the right shift brings in zeros and not copies of a sign bit.
        unsigned char b = static_cast<unsigned char>(c);
        c = static_cast<char>((b >> 4) | (b << 4));
    }
    return text;
}

TEST_F(SetupTest, InstallWritesTheUninstallEntryAndTheCopy)
{
    const std::string folder = "C:\\Program Files\\Night Sky\\";
    // A folder that exists already will do as well, and GetLastError has to be asked before
    // another call can change it.
    ASSERT_TRUE(CreateDirectory("C:\\Program Files\\Night Sky", nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    ITRegSetup setup = Description();
    setup.IS(folder.c_str());

    std::string value;
    ASSERT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName", value));
    EXPECT_EQ(value, "Acme Night Sky v1.1");
    ASSERT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", value));
    // The command is stored in quotes because the folder name contains a blank.
    EXPECT_EQ(value, "\"C:\\Program Files\\Night Sky\\uninst.exe\"");

    auto copy = *platform::HostPathOf(folder + "setup.ini");
    std::string stored = ReadAll(copy);
    ASSERT_GE(stored.size(), 8u);
    EXPECT_EQ(stored.substr(0, 8), "UFS B2\r\n");
    std::string text = Decoded(stored);
    // The text has to start with the PROGRAM group, which also proves that the header is exactly 8
    // bytes long. The uninstall group is not carried into the copy.
    EXPECT_EQ(text.find("[PROGRAM]"), 0u) << text;
    EXPECT_NE(text.find("[INSTALL]"), std::string::npos) << text;
    EXPECT_EQ(text.find("UNINSTALL"), std::string::npos) << text;

    // Installing again replaces both values and the copy.
    setup.uninstall.exe = "remove.exe";
    setup.prog.originator = "Someone Else";
    setup.IS(folder.c_str());
    ASSERT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", value));
    EXPECT_EQ(value, "\"C:\\Program Files\\Night Sky\\remove.exe\"");
    UFSIni ini;
    ini.Open((folder + "setup.ini").c_str());
    // Read back through UFSIni, the coded copy needs no decoding by the test. The new originator
    // shows that the first copy was replaced.
    EXPECT_EQ(ini.GetFileVariant(), 2u);
    ASSERT_TRUE(ini.ReadString("PROGRAM", "Originator", value, false));
    EXPECT_EQ(value, "Someone Else");
    int size = 0;
    ASSERT_TRUE(ini.ReadInt("INSTALL", "Size", size, false));
    EXPECT_EQ(size, 3);
}

TEST_F(SetupTest, UnwritableRegistryIsLoggedAndTheInstallGoesOn)
{
    // A folder in the place of the hive's temporary file: every write of
    // the local-machine hive fails, even for a privileged user.
    auto blocker = platform::HiveFileOf(HKEY_LOCAL_MACHINE);
    blocker += ".tmp";
    std::filesystem::create_directories(blocker);

    ITRegSetup setup = Description();
    // A name of its own gives this test an uninstall key that the other tests here do not write,
    // so a missing DisplayName below does mean that the write failed.
    setup.prog.name = "Blocked";
    ASSERT_TRUE(CreateDirectory("C:\\Program Files\\Blocked", nullptr));
    EXPECT_NO_THROW(setup.IS("C:\\Program Files\\Blocked\\"));
    // The folder has to go before the test ends, or later writes to this hive would fail too.
    std::filesystem::remove(blocker);

    std::string value;
    EXPECT_FALSE(GetRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Blocked v1.1",
                              "DisplayName", value));
    auto lines = LogLines();
    // One line for each of the two values: a failed DisplayName does not keep UninstallString from
    // being tried.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tests for a prefix, which leaves the error number at the end of the
    // line open.
    EXPECT_EQ(lines[0].rfind("SetRegString [ SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Blocked "
                             "v1.1 / DisplayName ] failed, error ", 0),
              0u)
        << lines[0];
    EXPECT_NE(lines[1].find("/ UninstallString ] failed"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(*platform::HostPathOf("C:\\Program Files\\Blocked\\setup.ini")));
}

TEST_F(SetupTest, CopyThatCannotBeCreatedRaises)
{
    // Unlike a failed registry write, a setup.ini that cannot be created ends IS with an
    // exception, and the last log line carries the name of IS.
    ITRegSetup setup = Description();
    EXPECT_THROW(setup.IS("C:\\No Such Folder\\"), Exception);
    auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("<EXTERNAL> ITRegSetup::IS ( CODE: "), std::string::npos) << lines.back();
}

// Probes the limit from both sides. 259 characters and their terminating zero fill the buffer
// exactly; 260 characters need 261 bytes and the read fails.
TEST_F(SetupTest, GetRegStringReadsThroughA260ByteBuffer)
{
    const char* key = "Software\\Lumo Test\\Get";
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // These bytes fill the buffer with no room for a zero, and still all 260 have to come back, so
    // the reader cannot depend on finding a terminator in the data.
    const std::string binary(260, 'b'); // stored without a terminating zero
    ASSERT_EQ(RegSetValueEx(handle, "Binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>(binary.data()), 260),
              ERROR_SUCCESS);
    // Length 6 takes in the zero after "ab", the "cd" and the literal's own terminator. The value
    // reads back as "ab", cut at the first zero.
    const std::string embedded("ab\0cd", 6);
    ASSERT_EQ(RegSetValueEx(handle, "Embedded", 0, REG_SZ, reinterpret_cast<const BYTE*>(embedded.data()), 6),
              ERROR_SUCCESS);
    RegCloseKey(handle);
    ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, key, "Fits", std::string(259, 'f').c_str()));
    ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, key, "TooLong", std::string(260, 't').c_str()));

    const struct {
        const char* key;
        const char* name;
        bool read;
        std::string text;
    } cases[] = {
        {key, "Fits", true, std::string(259, 'f')},
        {key, "TooLong", false, ""},
        {key, "Binary", true, binary},
        {key, "Embedded", true, "ab"},
        {key, "Missing", false, ""},
        {"Software\\Lumo Test\\No Key", "Fits", false, ""},
    };
    for (const auto& c : cases) {
        // The old text shows that a failed read empties the string and does not leave it as it
        // was.
        std::string text = "stale";
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, c.key, c.name, text), c.read) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

} // namespace
