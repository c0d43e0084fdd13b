#include <platform/drives.h>
#include <platform/paths.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>
#include <win/kernel.h>
#include <win/shell.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using lumo::test::LnkInfo;
using lumo::test::ReadAll;

std::u16string Wide(const std::string& text)
{
    WCHAR buffer[MAX_PATH * 2];
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, buffer, MAX_PATH * 2);
    return n > 0 ? std::u16string(buffer) : std::u16string();
}

// Makes a link through the shell link object as the programs do.
HRESULT SaveLink(const std::string& link_file, const std::string& target, const std::string& description)
{
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link));
    if (FAILED(hr))
        return hr;
    IPersistFile* file = nullptr;
    hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(hr))
        hr = link->SetPath(target.c_str());
    if (SUCCEEDED(hr))
        hr = link->SetDescription(description.c_str());
    if (SUCCEEDED(hr))
        hr = file->Save(Wide(link_file).c_str(), TRUE);
    if (file)
        file->Release();
    link->Release();
    return hr;
}

TEST(ShellLink, WritesLinksThatLnkinfoReads)
{
    ASSERT_TRUE(CreateDirectory("C:\\Links", nullptr));
    std::ofstream(*platform::HostPathOf("C:\\Links\\Saver.scr")) << "saver";

    struct Case {
        const char* file;
        const char* target;
        const char* description;
    };
    const Case cases[] = {
        {"C:\\Links\\Saver.lnk", "C:\\Links\\Saver.scr", "Brand Name v1.1"},
        {"C:\\Links\\Uninstall.lnk", "C:\\Program Files\\Name With Blanks\\uninst.exe", "Uninstall"},
        {"C:\\Links\\Unicode.lnk", "C:\\Program Files\\Sch\xc3\xb6n\\s.scr", "Sch\xc3\xb6n \xe2\x98\x83 v2"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SaveLink(c.file, c.target, c.description), S_OK) << c.file;
        auto host = *platform::HostPathOf(c.file);
        std::string bytes = ReadAll(host);
        ASSERT_GE(bytes.size(), 0x4Cu) << c.file;
        EXPECT_EQ(bytes.substr(0, 20), std::string("\x4c\0\0\0\x01\x14\x02\0\0\0\0\0\xc0\0\0\0\0\0\0\x46", 20));

        auto report = LnkInfo(host);
        if (!report) {
            GTEST_SKIP() << "lnkinfo (Debian package liblnk-utils) is not installed";
        }
        EXPECT_NE(report->find(std::string("Local path\t\t\t: ") + c.target), std::string::npos) << *report;
        EXPECT_NE(report->find(std::string("Description\t\t\t: ") + c.description), std::string::npos) << *report;
    }
}

TEST(ShellLink, SaveReportsFailuresAndReplacesOldLinks)
{
    ASSERT_TRUE(CreateDirectory("C:\\Again", nullptr));
    ASSERT_EQ(SaveLink("C:\\Again\\A.lnk", "C:\\first.scr", "first"), S_OK);
    ASSERT_EQ(SaveLink("C:\\Again\\A.lnk", "C:\\second.scr", "second"), S_OK);
    std::string bytes = ReadAll(*platform::HostPathOf("C:\\Again\\A.lnk"));
    EXPECT_NE(bytes.find("C:\\second.scr"), std::string::npos);
    EXPECT_EQ(bytes.find("C:\\first.scr"), std::string::npos);
    // No temporary file stays behind.
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(*platform::HostPathOf("C:\\Again")))
        ++entries;
    EXPECT_EQ(entries, 1);

    EXPECT_TRUE(FAILED(SaveLink("C:\\No Such Folder\\A.lnk", "C:\\x.scr", "x")));
    EXPECT_TRUE(FAILED(SaveLink("Q:\\A.lnk", "C:\\x.scr", "x"))); // unmapped drive

    auto cd = lumo::test::MakeScratchFolder("cdrom");
    ASSERT_TRUE(platform::MapDrive('R', cd, platform::DriveKind::CdRom));
    EXPECT_EQ(SaveLink("R:\\A.lnk", "C:\\x.scr", "x"), E_ACCESSDENIED);
    EXPECT_FALSE(std::filesystem::exists(cd / "A.lnk"));
    platform::UnmapDrive('R');
}

TEST(ShellLink, SlotsThatAreNotServedSayWhatWasAsked)
{
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    testing::internal::CaptureStderr();
    EXPECT_EQ(link->SetArguments("/s"), E_NOTIMPL);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shell: IShellLinkA::SetArguments is not implemented\n");
    link->Release();
}

} // namespace
