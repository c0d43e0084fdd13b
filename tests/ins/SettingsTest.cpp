// The SUPPORT group of setup.ini: each address is the file's when the key
// has a value, and its default when the file, the group or the key is
// missing or empty; the installer window takes both with the description.
#include <ins/INSSaverFrameWnd.h>
#include <ins/INSSettings.h>

#include <platform/paths.h>
#include <test_support/TestRoot.h>
#include <win/folders.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Makes a fresh folder the current folder, with setup.ini holding `text`
// (no file for nullptr).
void InFolderWith(const char* text)
{
    const fs::path folder = lumo::test::MakeScratchFolder("settings");
    if (text)
        std::ofstream(folder / "setup.ini", std::ios::binary) << text;
    ASSERT_TRUE(::SetCurrentDirectory(platform::WindowsPathOf(folder).c_str()));
}

TEST(INSSettings, EachAddressIsTheFilesOrItsDefault)
{
    const struct {
        const char* setup_ini;
        const char* address;
        const char* web_page;
    } cases[] = {
        {nullptr, kINSDefaultSupportAddress, kINSDefaultWebPage},
        {"[PROGRAM]\nName=Aurora\n", kINSDefaultSupportAddress, kINSDefaultWebPage},
        {"[SUPPORT]\nAddress=https://help.example.org/\n", "https://help.example.org/", kINSDefaultWebPage},
        {"[SUPPORT]\nAddress=\nWebPage=https://maker.example.org/\n", kINSDefaultSupportAddress,
         "https://maker.example.org/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup_ini ? c.setup_ini : "(no setup.ini)");
        InFolderWith(c.setup_ini);
        const INSSettings settings = INSSettings::Read();
        EXPECT_EQ(settings.support_address, c.address);
        EXPECT_EQ(settings.web_page, c.web_page);
    }
}

TEST(INSSettings, TheInstallerWindowReadsThemWithTheDescription)
{
    std::ifstream demo(DEMO_SETUP_INI, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(demo)), std::istreambuf_iterator<char>());
    InFolderWith(text.c_str());
    INSSaverFrameWnd window;
    window.ReadSetupIni();
    EXPECT_EQ(window.m_setup.prog.name, "Aurora");
    EXPECT_EQ(window.m_settings.support_address, "https://support.lumen-works.example/aurora");
    EXPECT_EQ(window.m_settings.web_page, "https://www.lumen-works.example/");
}

} // namespace
