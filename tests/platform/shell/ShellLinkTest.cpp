/*
 * Tests shell links in both directions: links written through the COM shell link object are
 * checked by their leading bytes and with the external lnkinfo tool, and links read back are
 * compared field by field. SaveLink and LoadLink each create an object of their own, so a round
 * trip passes through the file on disk. WindowsStyleLink builds a second kind of link by hand,
 * which the refusal test then cuts short and damages. The shell calls take drive paths, while
 * direct file access goes through HostPathOf for the same path. The tests that write files each
 * make a folder of their own first.
 */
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

// Converts through the ANSI code page because IPersistFile takes wide file names while the tests
// keep narrow ones. A text that cannot be converted or does not fit the buffer gives an empty
// string.
std::u16string Wide(const std::string& text)
{
    WCHAR buffer[MAX_PATH * 2];
    // The length -1 makes the call convert the terminator too, so a positive count means that the
    // buffer can be read as a terminated string.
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
    // Nothing has been created at this point, so there is nothing to release.
    if (FAILED(hr))
        return hr;
    IPersistFile* file = nullptr;
    hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    // From here each step runs only if the one before succeeded, so hr keeps the first failure and
    // Save never writes a half-filled link. The tests compare the result with exact codes.
    if (SUCCEEDED(hr))
        hr = link->SetPath(target.c_str());
    if (SUCCEEDED(hr))
        hr = link->SetDescription(description.c_str());
    // Path and description were set through IShellLinkA but are written through IPersistFile: both
    // pointers lead to the same object. The converted name lives until the end of the statement,
    // which covers the call.
    if (SUCCEEDED(hr))
        hr = file->Save(Wide(link_file).c_str(), TRUE);
    // Null when QueryInterface failed; the link itself is released on that way as well.
    if (file)
        file->Release();
    link->Release();
    return hr;
}

TEST(ShellLink, WritesLinksThatLnkinfoReads)
{
    ASSERT_TRUE(CreateDirectory("C:\\Links", nullptr));
    // The stream is a temporary, so the file is closed and complete before the next statement.
    std::ofstream(*platform::HostPathOf("C:\\Links\\Saver.scr")) << "saver";

    struct Case {
        const char* file;
        const char* target;
        const char* description;
    };
    // This test creates just the first target, so the other two cases also show that a link can be
    // saved to a file that is not there. The escaped bytes are UTF-8 and must come out of lnkinfo
    // unchanged.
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
        // The header size 0x4C and the class identifier of shell links. The length 20 is given
        // because the literal contains zero bytes and would otherwise end after the first one.
        EXPECT_EQ(bytes.substr(0, 20), std::string("\x4c\0\0\0\x01\x14\x02\0\0\0\0\0\xc0\0\0\0\0\0\0\x46", 20));

        auto report = LnkInfo(host);
        // Without the tool the test ends here as skipped, after the size and leading bytes of the
        // first link were checked.
        if (!report) {
            GTEST_SKIP() << "lnkinfo (Debian package liblnk-utils) is not installed";
        }
        // The tabs belong to the layout of lnkinfo's report and have to match it exactly.
        EXPECT_NE(report->find(std::string("Local path\t\t\t: ") + c.target), std::string::npos) << *report;
        EXPECT_NE(report->find(std::string("Description\t\t\t: ") + c.description), std::string::npos) << *report;
    }
}

// What a link file says, read back through the shell link object.
struct LoadedLink {
    // Starts as a failure, so a link object that cannot be created does not look like a successful
    // load.
    HRESULT load = E_FAIL;
    std::string path;
    std::string arguments;
    std::string working_directory;
    WIN32_FIND_DATA find{};
};

// Asks for the fields even when Load fails, which lets a test see that a refused file leaves no
// path behind. A field whose getter does not return S_OK stays empty.
LoadedLink LoadLink(const std::string& link_file)
{
    CoInitialize(nullptr);
    LoadedLink out;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return out;
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    out.load = file->Load(Wide(link_file).c_str(), STGM_READ);
    char text[MAX_PATH];
    // Compared with S_OK and not tested with SUCCEEDED, because GetPath answers S_FALSE when there
    // is no path, and that counts as success. SLGP_RAWPATH asks for the path as stored.
    if (link->GetPath(text, MAX_PATH, &out.find, SLGP_RAWPATH) == S_OK)
        out.path = text;
    if (link->GetArguments(text, MAX_PATH) == S_OK)
        out.arguments = text;
    if (link->GetWorkingDirectory(text, MAX_PATH) == S_OK)
        out.working_directory = text;
    file->Release();
    link->Release();
    return out;
}

// Appends the low bytes of a value, lowest first, whatever the byte order of the host: 1234 is
// 0x4D2 and becomes D2 04 00 00 with four bytes. At most four bytes may be asked for, since a
// shift by 32 is undefined for a DWORD.
void Put(std::string& out, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A link as the Windows shell writes one: an item ID list before the
// LinkInfo, whose short header has only the ANSI base path and a common path
// suffix, then a relative path, working folder and arguments as UTF-16
// strings.
std::string WindowsStyleLink()
{
    // The header takes 4 + 16 + 4 + 4 + 24 + 4 + 20 = 76 bytes, which is 0x4C. The refusal test
    // cuts and patches at fixed offsets, so a change of these lengths has to be followed there.
    std::string link;
    Put(link, 0x4C, 4);
    link += std::string("\x01\x14\x02\0\0\0\0\0\xc0\0\0\0\0\0\0\x46", 16);
    // These bits announce which sections follow. A bit without its section, or a section without
    // its bit, would make a reader take the following bytes for something else.
    Put(link, 0x01 | 0x02 | 0x08 | 0x10 | 0x20 | 0x80, 4); // ID list, LinkInfo, strings, Unicode
    Put(link, 0x20, 4);                                      // archive
    link += std::string(24, '\0');                           // times
    Put(link, 1234, 4);                                      // size
    link += std::string(20, '\0');                           // icon, show command, hot key, reserved
    // The size word counts the six bytes after it and not itself, so the list takes 8 bytes and
    // the LinkInfo starts at 0x4C + 8.
    Put(link, 6, 2);
    link += "IDLIST";
    const std::string base = "C:\\Tools\\";
    const std::string suffix = "probe.exe";
    // Header 28, VolumeID 17, then both strings with their terminators: 28 + 17 + 9 + 1 + 9 + 1 =
    // 65. The offsets below count from the start of the LinkInfo, not of the file.
    Put(link, 0x1C + 17 + base.size() + 1 + suffix.size() + 1, 4); // LinkInfoSize
    Put(link, 0x1C, 4);
    Put(link, 1, 4);                              // VolumeIDAndLocalBasePath
    Put(link, 0x1C, 4);                           // VolumeID offset
    Put(link, 0x1C + 17, 4);                      // LocalBasePath offset
    Put(link, 0, 4);                              // no network part
    Put(link, 0x1C + 17 + base.size() + 1, 4);    // CommonPathSuffix offset
    // The VolumeID: four numbers of four bytes and an empty label make the 17 bytes that the
    // offsets above rely on. The label begins at 16, right after the numbers.
    Put(link, 17, 4);
    Put(link, DRIVE_REMOVABLE, 4);
    Put(link, 0, 4);
    Put(link, 16, 4);
    link += '\0';
    link += base + '\0' + suffix + '\0';
    // The strings carry no tag, so their order alone tells them apart. Each has a count of
    // characters, not bytes, and no terminator: "C:\\Work" is the count 7 and 14 bytes.
    for (const std::string text : {".\\probe.exe", "C:\\Work", "/s \"two words\""}) {
        Put(link, static_cast<DWORD>(text.size()), 2);
        // Through unsigned char, since a negative char would be sign-extended and fill the high
        // byte with ones.
        for (char c : text)
            Put(link, static_cast<unsigned char>(c), 2);
    }
    Put(link, 0, 4);
    return link;
}

TEST(ShellLink, LoadReadsLinksOfThisLayerAndOfWindows)
{
    ASSERT_TRUE(CreateDirectory("C:\\Read", nullptr));
    std::ofstream(*platform::HostPathOf("C:\\Read\\Saver.scr")) << "saver";
    ASSERT_EQ(SaveLink("C:\\Read\\Saver.lnk", "C:\\Read\\Saver.scr", "Brand Name v1.1"), S_OK);
    LoadedLink own = LoadLink("C:\\Read\\Saver.lnk");
    EXPECT_EQ(own.load, S_OK);
    EXPECT_EQ(own.path, "C:\\Read\\Saver.scr");
    EXPECT_STREQ(own.find.cFileName, "Saver.scr");
    // The size of the target, the five bytes of "saver".
    EXPECT_EQ(own.find.nFileSizeLow, 5u);
    EXPECT_EQ(own.arguments, "");
    ASSERT_EQ(SaveLink("C:\\Read\\Unicode.lnk", "C:\\Sch\xc3\xb6n\\s.scr", "x"), S_OK);
    EXPECT_EQ(LoadLink("C:\\Read\\Unicode.lnk").path, "C:\\Sch\xc3\xb6n\\s.scr");

    std::ofstream(*platform::HostPathOf("C:\\Read\\Windows.lnk"), std::ios::binary) << WindowsStyleLink();
    LoadedLink windows = LoadLink("C:\\Read\\Windows.lnk");
    EXPECT_EQ(windows.load, S_OK);
    EXPECT_EQ(windows.path, "C:\\Tools\\probe.exe");
    EXPECT_EQ(windows.working_directory, "C:\\Work");
    EXPECT_EQ(windows.arguments, "/s \"two words\"");
    // This test never creates probe.exe, so the size has to come from the header of the link.
    EXPECT_EQ(windows.find.nFileSizeLow, 1234u);

    // Saved again, the link keeps its working folder and arguments.
    CoInitialize(nullptr);
    // Load and Save have to run on one object here, which the two helpers do not offer.
    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    ASSERT_EQ(file->Load(Wide("C:\\Read\\Windows.lnk").c_str(), STGM_READ), S_OK);
    ASSERT_EQ(file->Save(Wide("C:\\Read\\Again.lnk").c_str(), TRUE), S_OK);
    file->Release();
    link->Release();
    LoadedLink again = LoadLink("C:\\Read\\Again.lnk");
    EXPECT_EQ(again.path, "C:\\Tools\\probe.exe");
    EXPECT_EQ(again.working_directory, "C:\\Work");
    EXPECT_EQ(again.arguments, "/s \"two words\"");
    // Without lnkinfo just these two checks are left out; the ones above have already counted.
    if (auto report = LnkInfo(*platform::HostPathOf("C:\\Read\\Again.lnk"))) {
        EXPECT_NE(report->find("Working directory\t\t: C:\\Work"), std::string::npos) << *report;
        EXPECT_NE(report->find("Command line arguments\t\t: /s \"two words\""), std::string::npos) << *report;
    }
}

// Every way of ending too early or lying about a size must make Load fail with E_FAIL and leave
// the path empty. The first seven cases exist as files; a missing file and a folder have codes of
// their own.
TEST(ShellLink, LoadRefusesWhatIsNoLink)
{
    ASSERT_TRUE(CreateDirectory("C:\\Bad", nullptr));
    const std::string whole = WindowsStyleLink();
    // The cuts follow the layout of WindowsStyleLink: 40 of the 76 header bytes, 2 of the 6 list
    // bytes, 30 of the 65 LinkInfo bytes. Ten bytes off the end take the closing four and the last
    // three characters of the arguments. The last case claims a LinkInfo of 65535 bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short header", whole.substr(0, 40)},
        {"other class", std::string(whole).replace(4, 1, "\x02")},
        {"cut in the ID list", whole.substr(0, 0x4C + 4)},
        {"cut in the LinkInfo", whole.substr(0, 0x4C + 8 + 30)},
        {"cut in the strings", whole.substr(0, whole.size() - 10)},
        {"LinkInfo beyond the end", std::string(whole).replace(0x4C + 8, 4, std::string("\xff\xff\0\0", 4))},
    };
    for (const auto& c : cases) {
        std::string path = std::string("C:\\Bad\\") + c.name + ".lnk";
        std::ofstream(*platform::HostPathOf(path), std::ios::binary) << c.bytes;
        LoadedLink loaded = LoadLink(path);
        EXPECT_EQ(loaded.load, E_FAIL) << c.name;
        EXPECT_EQ(loaded.path, "") << c.name;
    }
    // The HRESULT form of the Win32 error "file not found".
    EXPECT_EQ(LoadLink("C:\\Bad\\missing.lnk").load, static_cast<HRESULT>(0x80070002));
    EXPECT_EQ(LoadLink("C:\\Bad").load, E_ACCESSDENIED);
}

TEST(ShellLink, SaveReportsFailuresAndReplacesOldLinks)
{
    ASSERT_TRUE(CreateDirectory("C:\\Again", nullptr));
    ASSERT_EQ(SaveLink("C:\\Again\\A.lnk", "C:\\first.scr", "first"), S_OK);
    ASSERT_EQ(SaveLink("C:\\Again\\A.lnk", "C:\\second.scr", "second"), S_OK);
    std::string bytes = ReadAll(*platform::HostPathOf("C:\\Again\\A.lnk"));
    EXPECT_NE(bytes.find("C:\\second.scr"), std::string::npos);
    // The first target must be gone entirely: the file is replaced, not overwritten in part.
    EXPECT_EQ(bytes.find("C:\\first.scr"), std::string::npos);
    // No temporary file stays behind.
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(*platform::HostPathOf("C:\\Again")))
        ++entries;
    EXPECT_EQ(entries, 1);

    EXPECT_TRUE(FAILED(SaveLink("C:\\No Such Folder\\A.lnk", "C:\\x.scr", "x")));
    EXPECT_TRUE(FAILED(SaveLink("Q:\\A.lnk", "C:\\x.scr", "x"))); // unmapped drive

    // A drive of the kind CD-ROM refuses writing even though its host folder could take the file,
    // so the folder is checked too.
    auto cd = lumo::test::MakeScratchFolder("cdrom");
    ASSERT_TRUE(platform::MapDrive('R', cd, platform::DriveKind::CdRom));
    EXPECT_EQ(SaveLink("R:\\A.lnk", "C:\\x.scr", "x"), E_ACCESSDENIED);
    EXPECT_FALSE(std::filesystem::exists(cd / "A.lnk"));
    // The checks on R: are EXPECTs, so the drive is unmapped even when one of them fails.
    platform::UnmapDrive('R');
}

TEST(ShellLink, SlotsThatAreNotServedSayWhatWasAsked)
{
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    // Capture has to begin before the call, and reading it ends the capture. The text names
    // interface and method, so a program that needs the slot shows which one it was.
    testing::internal::CaptureStderr();
    EXPECT_EQ(link->SetArguments("/s"), E_NOTIMPL);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shell: IShellLinkA::SetArguments is not implemented\n");
    link->Release();
}

} // namespace
