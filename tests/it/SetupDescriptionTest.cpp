// Reading setup.ini into the setup description.
#include "SetupFixture.h"

#include <base/Exception.h>
#include <it/ITRegSetupInstall.h>

namespace {

using lumo::test::SetupTest;

// Group and key names in another case than the program's find them all.
const char* const kCompleteIni =
    "[program]\n"
    "brand=Acme\n"
    "Name=Night Sky\n"
    "Version=v1.1\n"
    "Copyright=(c) Acme\n"
    "Originator=Someone\n"
    "Website=http://example.invalid/\n"
    "bWriteSetupIniToProgramDir=1\n"
    "[INSTALL]\n"
    "Size=3\n"
    "Exe=NightSky.scr\n"
    "[Uninstall]\n"
    "Exe=uninst.exe\n";

TEST_F(SetupTest, ReadsACompleteDescription)
{
    // The fixture has made its scratch folder the current folder, which is where RI finds
    // setup.ini without being given a path.
    WriteFile("setup.ini", kCompleteIni);
    ITRegSetup setup;
    ITRegSetupInstall::RI(setup);
    EXPECT_EQ(setup.prog.brand, "Acme");
    EXPECT_EQ(setup.prog.name, "Night Sky");
    EXPECT_EQ(setup.prog.version, "v1.1");
    EXPECT_EQ(setup.prog.copyright, "(c) Acme");
    EXPECT_EQ(setup.prog.originator, "Someone");
    EXPECT_EQ(setup.install.size, 3);
    EXPECT_EQ(setup.install.exe, "NightSky.scr");
    EXPECT_EQ(setup.uninstall.exe, "uninst.exe");
    EXPECT_EQ(setup.ProductTitle(), "Acme Night Sky v1.1");
    // The folder is built from the name alone, without brand or version, on the drive of the
    // Windows folder passed in. It ends in a backslash, the form in which ITRegSetup::IS is given
    // its folder.
    EXPECT_EQ(setup.InstallFolder("C:\\Windows"), "C:\\Program Files\\Night Sky\\");
}

TEST_F(SetupTest, SizeReadsItsLeadingDigits)
{
    // Reading stops at the first character that is no digit, blanks in front are skipped, and an
    // empty value counts as 0 and not as a missing key.
    const struct {
        const char* value;
        int size;
    } cases[] = {{"2abc", 2}, {"", 0}, {" 12 ", 12}};
    for (const auto& c : cases) {
        std::string text = kCompleteIni;
        text.replace(text.find("Size=3"), 6, std::string("Size=") + c.value);
        WriteFile("setup.ini", text);
        ITRegSetup setup;
        // Starting from -1 proves that the 0 of the empty value was really written by RI.
        setup.install.size = -1;
        ITRegSetupInstall::RI(setup);
        EXPECT_EQ(setup.install.size, c.size) << '"' << c.value << '"';
    }
}

TEST_F(SetupTest, MissingKeyOrFileEndsWithTheReportChain)
{
    std::string text = kCompleteIni;
    // 19 is the length of the whole line with its newline, so the key is gone and not merely
    // empty.
    text.erase(text.find("Originator=Someone\n"), 19);
    WriteFile("setup.ini", text);
    ITRegSetup setup;
    EXPECT_THROW(ITRegSetupInstall::RI(setup), Exception);
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    // Reports run from the innermost step outwards: the key, the record that read it, then RI.
    // Counting from the end keeps the test independent of lines logged earlier.
    EXPECT_NE(lines[lines.size() - 3].find("UFSIni::ReadString [ Originator ] failed"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 2].find("<EXTERNAL> ITProgInfo::Serialize ( CODE: "), std::string::npos);
    EXPECT_NE(lines[lines.size() - 1].find("<EXTERNAL> ITRegSetupInstall::RI ( CODE: "), std::string::npos);

    // Without the file no record is reached, so the report of Open is followed directly by that of
    // RI.
    std::filesystem::remove(folder_ / "setup.ini");
    EXPECT_THROW(ITRegSetupInstall::RI(setup), Exception);
    lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("UFSIni::Open failed"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 1].find("ITRegSetupInstall::RI"), std::string::npos);
}

TEST_F(SetupTest, RecordsFailInTheirOwnNames)
{
    // "INSTALL" is read last, after "UNINSTALL".
    std::string text = kCompleteIni;
    // Removes the 17 characters of the Exe line of INSTALL only. The Exe line of the uninstall
    // group stays, and must not be taken in its place.
    text.erase(text.find("Exe=NightSky.scr\n"), 17);
    WriteFile("setup.ini", text);
    ITRegSetup setup;
    EXPECT_THROW(ITRegSetupInstall::RI(setup), Exception);
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("ITInstallInfo::Serialize"), std::string::npos);
    // A throw does not roll back the description: the record read before the failing one keeps its
    // values.
    EXPECT_EQ(setup.uninstall.exe, "uninst.exe");
}

} // namespace
