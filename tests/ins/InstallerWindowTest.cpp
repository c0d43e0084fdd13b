// The installer window on the headless display, with the default skin (or a
// small skin with an options page): what its idents do, its help and About
// boxes, the options page of a three-tab strip, boxes closed by a click on
// the window, and the install procedure on packages built here: a complete
// installation with its log lines, a damaged product, a refused product
// name, an earlier installation holding a link, and no package at all.
#include "lumo_mfc/EngineTestSupport.h"

#include <base/LogTestSupport.h>
#include <base/ReportSink.h>
#include <ins/INSSaverFrameWnd.h>
#include <it/ZipFixture.h>
#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>
#include <lumo_mfc/CLumoSliderWnd.h>
#include <platform/paths.h>
#include <platform/user_headless.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>
#include <win/folders.h>
#include <win/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

constexpr const char* kSetupIni = "[PROGRAM]\nBrand=Lumen Works\nName=Aurora\nVersion=1.0\n"
                                  "Copyright=Copyright (c) 2026 Lumen Works\nOriginator=Lumen Works demo team\n"
                                  "[INSTALL]\nSize=1\nExe=Aurora.scr\n[UNINSTALL]\nExe=Uninstall.exe\n"
                                  "[SUPPORT]\nWebPage=https://aurora.example/\n";

// The texts shown through the report sink.
class RecordingSink : public ReportSink {
public:
    std::vector<std::string> texts;
    void Show(const char* text) override { texts.emplace_back(text); }
};

fs::path Host(const std::string& windows_path) { return platform::HostPathOf(windows_path).value(); }

class InstallerWindow : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"installer"};
    lumo::test::ScopedCurrentLog log;
    RecordingSink sink;
    CWinApp app;
    std::unique_ptr<INSSaverFrameWnd> frame;
    // The skinned boxes shown, by their text; each is closed once recorded,
    // unless `keep_boxes` says otherwise.
    std::vector<std::string> boxes;
    bool keep_boxes = false;
    std::function<void(CLumoAttentionBoxWnd*)> on_box;

    void SetUp() override
    {
        // What an earlier test installed in this process's machine goes.
        std::error_code ignored;
        for (const char* path : {"C:\\Program Files", "C:\\Windows\\System32\\Aurora.scr"})
            fs::remove_all(Host(path), ignored);
        fs::create_directories(Host("C:\\Program Files"), ignored);
        hl::UseVirtualClock(true);
        lumo::test::ResetEngine();
        g_pReportSink = &sink;
        hl::SetIdleHook([this] { RecordBoxes(); });
    }
    void TearDown() override
    {
        hl::SetIdleHook(nullptr);
        frame.reset();
        hl::RunPending();
        g_pReportSink = nullptr;
        lumo::test::ResetEngine();
    }

    // The installer window over the skin in the folder, with setup.ini in
    // the current folder as the setup program has it.
    void Open(const std::string& setup_ini = kSetupIni)
    {
        folder.Put("setup.ini", setup_ini);
        ::SetCurrentDirectory(folder.Dir().c_str());
        frame = std::make_unique<INSSaverFrameWnd>();
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        hl::RunPending();
        frame->ReadSetupIni();
        frame->m_settings = INSSettings::Read();
    }
    void OpenDefaultSkin(const std::string& setup_ini = kSetupIni)
    {
        folder.CopyFrom(lumo::test::DefaultSkinFolder());
        Open(setup_ini);
    }

    void RecordBoxes()
    {
        const auto& frames = CLumoFrameWnd::GetFrames();
        for (size_t i = 1; i < frames.size(); ++i) {
            auto* box = dynamic_cast<CLumoAttentionBoxWnd*>(frames[i]);
            if (!box || !box->m_hWnd || box->IsClosing() || seen_.count(box->m_hWnd))
                continue;
            seen_.insert(box->m_hWnd);
            boxes.emplace_back(static_cast<LPCTSTR>(box->m_strText));
            if (on_box)
                on_box(box);
            if (!keep_boxes)
                box->PostClose();
        }
    }
    // A report of a window of the skin, as its window would send it.
    void Report(int ident, UINT code)
    {
        frame->m_nLastIdent = ident;
        frame->DispatchChildMessage(code, frame->FindByIdent(ident), 0, 0, 0, TRUE);
        hl::RunPending();
    }
    std::vector<std::string> LogLines() const { return log.Lines(); }

    std::set<HWND> seen_;
};

// ---------------------------------------------------------------- commands

TEST_F(InstallerWindow, AboutAndHelpShowTheirTexts)
{
    OpenDefaultSkin();
    Report(100, WM_LBUTTONUP); // the About button of the title bar
    Report(104, WM_LBUTTONUP);
    Report(301, WM_LBUTTONUP); // help of the page shown: the Welcome page
    hl::Key(VK_F1);
    hl::RunPending();
    const std::string about = "\n\nLumen Works Aurora 1.0\nLumen Works Installer version 2.0";
    const std::string welcome = "\n\nBefore you proceed,\nplease agree with the license.";
    EXPECT_EQ(boxes, (std::vector<std::string>{about, about, welcome, welcome}));

    // The Install page has no help.
    static_cast<CLumoSheetBtnsSimpleWnd*>(frame->FindByIdent(400))->SelectTab(1);
    boxes.clear();
    hl::Key(VK_F1);
    hl::RunPending();
    Report(301, WM_LBUTTONUP);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InstallerWindow, TitleButtonsMinimiseToggleMaximiseAndClose)
{
    OpenDefaultSkin();
    Report(102, WM_LBUTTONUP);
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MAXIMIZED);
    Report(102, WM_LBUTTONUP);
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);
    Report(101, WM_LBUTTONUP);
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MINIMIZED);
    Report(102, WM_LBUTTONUP); // minimised: the maximise button does nothing
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_MINIMIZED);
    hl::RestoreFromTaskbar(frame->m_hWnd);
    hl::RunPending();
    EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);

    // A real click on the close button (the fourth of the title bar).
    CLumoWnd* buttons = frame->FindByIdent(100);
    POINT close{3 * 19 + 9, 9};
    ::ClientToScreen(buttons->m_hWnd, &close);
    hl::MoveMouse(close.x, close.y);
    hl::AdvanceClock(1000);
    hl::Click(close.x, close.y);
    hl::RunPending();
    EXPECT_FALSE(::IsWindow(frame->m_hWnd));
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(InstallerWindow, WebPageOpensTheMakersAddress)
{
    const fs::path scratch = lumo::test::MakeScratchFolder("open");
    const fs::path recorder = scratch / "record.sh";
    const fs::path opened = scratch / "opened.txt";
    std::ofstream(recorder) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(recorder, fs::perms::owner_all);
    setenv("LUMO_OPEN_COMMAND", recorder.c_str(), 1);
    OpenDefaultSkin();
    Report(105, WM_LBUTTONUP);
    for (int i = 0; i < 200 && !fs::exists(opened); ++i)
        ::Sleep(10);
    unsetenv("LUMO_OPEN_COMMAND");
    EXPECT_EQ(lumo::test::ReadAll(opened), "https://aurora.example/\n");
}

// A click on the installer window while a box is open closes the box.
TEST_F(InstallerWindow, ActivationClosesTheOpenBoxes)
{
    OpenDefaultSkin();
    // The window moves to the screen's corner, clear of the box.
    frame->m_rect = {0, 0, frame->m_rect.right - frame->m_rect.left, frame->m_rect.bottom - frame->m_rect.top};
    frame->MoveWindows();
    keep_boxes = true;
    on_box = [this](CLumoAttentionBoxWnd*) {
        ::SetActiveWindow(nullptr);
        hl::AdvanceClock(1000);
        hl::Click(frame->m_rect.left + 60, frame->m_rect.top + 100);
    };
    frame->ShowAbout();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CLumoFrameWnd::GetFrames().size(), 1u);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
}

// ---------------------------------------------------------------- options

// A three-tab strip (ident 1200) whose third tab shows the options page: a
// folder field (the edit that is the third child of the first child of
// window 1500), the desktop switch (first child of 1502) and the progress
// bar (1504). The tab reports 2029 under 1202 when it is selected and 2028
// under 1202 when it is left.
constexpr const char* kOptionsSkin = R"([TABS]
wnd_type=sheet_btns_simple
wnd_ident=1200
wnd_pos=0 0
wnd_size=48 8
face01_size=16 8
face01_pos=0 0
buttons_count=3
buttons_distance=0
buttons_face_distance=0 0
buttons_one_face=1
sbs_pressed_btn=1
wnd_notify="PAGES"
[PAGES]
wnd_type=static_group
wnd_ident=300
wnd_top=10
wnd_group01=PAGE_ONE
wnd_group02=PAGE_TWO
wnd_group03=OPTIONS
wnd_group_config01=1
wnd_group_config02=2
wnd_group_config03=3
wnd_group_active_config=1
[PAGE_ONE]
wnd_type=static_group
wnd_ident=-1
[PAGE_TWO]
wnd_type=static_group
wnd_ident=-1
[OPTIONS]
wnd_type=static_group
wnd_ident=-1
wnd_childs=FOLDER DESKTOP PROGRESS
[FOLDER]
wnd_type=static_group
wnd_ident=1500
wnd_top=0
wnd_bottom=20
wnd_childs=FOLDER_ROW
[FOLDER_ROW]
wnd_type=static_group
wnd_childs=FOLDER_LABEL FOLDER_GAP FOLDER_EDIT
[FOLDER_LABEL]
wnd_type=static
wnd_pos=0 0
wnd_size=10 10
[FOLDER_GAP]
wnd_type=static
wnd_pos=10 0
wnd_size=2 10
[FOLDER_EDIT]
wnd_type=edit
wnd_pos=12 0
wnd_size=150 16
[DESKTOP]
wnd_type=static_group
wnd_ident=1502
wnd_top=30
wnd_bottom=44
wnd_childs=DESKTOP_SWITCH
[DESKTOP_SWITCH]
wnd_type=switch
wnd_pos=0 0
wnd_size=14 14
faces_count=4
faces_size=14 14
faces_start=0 0
faces_shift=0 14
[PROGRESS]
wnd_type=slider
wnd_ident=1504
wnd_top=50
wnd_bottom=58
slider_distance=0
slider_cangrow=1
slider_vertical=0
face01_size=8 8
face01_pos=0 0
face02_size=8 8
face02_pos=8 0
)";

TEST_F(InstallerWindow, OptionsPageIsFilledWhenShownAndReadWhenLeft)
{
    lumo::test::WriteMiniSkin(folder, "TABS PAGES", kOptionsSkin);
    Open();
    auto* tabs = static_cast<CLumoSheetBtnsSimpleWnd*>(frame->FindByIdent(1200));
    ASSERT_TRUE(tabs);
    tabs->SelectTab(2);
    hl::RunPending();
    CWnd* field = frame->FindByIdent(1500)->GetChild(0)->GetChild(2);
    CString text;
    field->GetWindowText(text);
    EXPECT_STREQ(text, "c:\\Program Files\\Lumen Works Aurora 1.0");
    CLumoWnd* desktop = frame->FindByIdent(1502)->GetChild(0);
    EXPECT_EQ(desktop->m_nActiveFace, 0);
    auto* progress = dynamic_cast<CLumoSliderWnd*>(frame->FindByIdent(1504));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->m_nTotal, 99);
    EXPECT_EQ(progress->m_nVisible, 0);
    EXPECT_EQ(progress->m_nPosition, 0);

    // The user changes both; leaving the page by a click on the first tab
    // reads them back.
    field->SetWindowText("D:\\Elsewhere");
    desktop->m_nActiveFace = 1;
    POINT first{8, 4};
    ::ClientToScreen(tabs->m_hWnd, &first);
    hl::MoveMouse(first.x, first.y);
    hl::RunPending();
    hl::AdvanceClock(1000);
    hl::PressButton(0);
    hl::ReleaseButton(0);
    hl::RunPending();
    EXPECT_EQ(tabs->m_nSelectedTab, 0);
    EXPECT_STREQ(frame->m_strInstallFolder, "D:\\Elsewhere");
    EXPECT_FALSE(frame->m_bDesktopIcon);

    // Shown again, the page shows what was read back.
    tabs->SelectTab(2);
    hl::RunPending();
    field = frame->FindByIdent(1500)->GetChild(0)->GetChild(2);
    field->GetWindowText(text);
    EXPECT_STREQ(text, "D:\\Elsewhere");
    EXPECT_EQ(frame->FindByIdent(1502)->GetChild(0)->m_nActiveFace, 1);
}

// ---------------------------------------------------------------- install

// A package of a starter image, a small setup archive and the product.
std::string MakePackage(const std::string& name, const lumo::test::Bytes& product)
{
    const fs::path dir = lumo::test::MakeScratchFolder("package");
    const lumo::test::Bytes setup = lumo::test::BuildZip({{"setup.exe", "setup"}, {"setup.ini", kSetupIni}});
    lumo::test::WriteFile(dir / name, lumo::test::BuildPackage(std::string(4096, 'S'), setup, product));
    return platform::WindowsPathOf(dir / name);
}

lumo::test::Bytes Product()
{
    return lumo::test::BuildZip(
        {{"Aurora.scr", "the screen saver"}, {"Uninstall.exe", "the uninstaller"}, {"docs/", ""}, {"docs/readme.txt", "hello"}});
}

std::string RegistryValue(const char* key, const char* name)
{
    HKEY hkey = nullptr;
    if (::RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &hkey) != ERROR_SUCCESS)
        return "";
    char value[512] = {};
    DWORD size = sizeof value, type = 0;
    const LONG rc = ::RegQueryValueEx(hkey, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(hkey);
    return rc == ERROR_SUCCESS ? value : "";
}

TEST_F(InstallerWindow, InstallationWritesEverythingAndLogsItsSteps)
{
    OpenDefaultSkin();
    // The Install page, with its desktop switch, as when the user clicks
    // Install.
    static_cast<CLumoSheetBtnsSimpleWnd*>(frame->FindByIdent(400))->SelectTab(1);
    const std::string package = MakePackage("aurora_setup.exe", Product());
    app.m_lpCmdLine = const_cast<LPTSTR>(package.c_str());
    // A second release on Install while the success box is up is no second
    // installation.
    on_box = [this](CLumoAttentionBoxWnd*) { Report(1503, WM_LBUTTONUP); };
    Report(1503, WM_LBUTTONUP);
    app.m_lpCmdLine = nullptr;

    EXPECT_TRUE(frame->m_bInstalled);
    EXPECT_EQ(boxes, std::vector<std::string>{"\n\nThe installation was successful."});
    EXPECT_TRUE(sink.texts.empty());
    const fs::path installed = Host("C:\\Program Files\\Aurora");
    EXPECT_EQ(lumo::test::ReadAll(installed / "Aurora.scr"), "the screen saver");
    EXPECT_EQ(lumo::test::ReadAll(installed / "docs" / "readme.txt"), "hello");
    EXPECT_TRUE(fs::exists(installed / "setup.ini"));
    EXPECT_EQ(lumo::test::ReadAll(Host("C:\\Windows\\System32\\Aurora.scr")), "the screen saver");
    EXPECT_EQ(RegistryValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumen Works Aurora 1.0",
                            "DisplayName"),
              "Lumen Works Aurora 1.0");
    EXPECT_STREQ(frame->m_strProgramsFolder.Right(24), "\\Lumen Works Aurora 1.0\\");
    const fs::path programs = Host(static_cast<LPCTSTR>(frame->m_strProgramsFolder));
    EXPECT_TRUE(fs::exists(programs / "Aurora.lnk"));
    EXPECT_TRUE(fs::exists(programs / "Uninstall.lnk"));

    char windows[MAX_PATH] = {};
    ::GetWindowsDirectory(windows, MAX_PATH);
    char current[MAX_PATH] = {};
    ::GetCurrentDirectory(MAX_PATH, current);
    const std::string drive = std::string(windows).substr(0, 3);
    const std::vector<std::string> expected = {
        "Starting installation",
        "Reading the installation info block",
        "Opening Exe " + package,
        std::string("CurrentWorkDir is ") + current,
        "Reading Exe",
        "The package carries no digest",
        std::string("WinDir: ") + windows,
        "SysDir: C:\\Windows\\System32",
        "Install Path: " + drive + "Program Files\\Aurora",
        "Install Path: " + drive + "Program Files\\Aurora\\",
        "Checking the installation directory",
        "Checking install path for write",
        "*", // the probe folder
        "Checking system32 for write",
        "*",
        "Creating the install directory",
        "Unpacking setup files",
        "Unpacking in progress...",
        "Copy [ " + drive + "Program Files\\Aurora\\Aurora.scr ] to [ C:\\Windows\\System32\\Aurora.scr ]",
        "Screensaver sucessfully copied",
        "Registry and ini configuration",
        "Desktop icon",
        "Desktop switch active",
        "Creating the Desktop Icon",
        "Shell folder",
    };
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), expected.size()) << lumo::test::ReadAll(Host(log.log().GetPath()));
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != "*") {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i;
        }
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Starting installation"), 1);
}

TEST_F(InstallerWindow, DamagedProductIsNoInstallation)
{
    OpenDefaultSkin();
    lumo::test::Bytes product = lumo::test::BuildZip(
        {{"Aurora.scr", "the screen saver"}, {"Uninstall.exe", "the uninstaller, whose bytes break", true}});
    lumo::test::DamageStoredData(product, "the uninstaller, whose bytes break");
    const std::string package = MakePackage("damaged.exe", product);
    app.m_lpCmdLine = const_cast<LPTSTR>(package.c_str());
    Report(1503, WM_LBUTTONUP);
    app.m_lpCmdLine = nullptr;

    EXPECT_FALSE(frame->m_bInstalled);
    EXPECT_TRUE(boxes.empty()) << "no success box";
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "DispatchChildMessage( 514 ) failed\nexamine the program log to find out more about "
                             "the problem\nconsult our support at company website");
    const std::string logged = lumo::test::ReadAll(Host(log.log().GetPath()));
    EXPECT_NE(logged.find("Extraction of the product failed at entry [Uninstall.exe]"), std::string::npos) << logged;
    EXPECT_NE(logged.find("INSSaverFrameWnd::OnInstallStart"), std::string::npos);
    EXPECT_FALSE(fs::exists(Host("C:\\Windows\\System32\\Aurora.scr")));
}

TEST_F(InstallerWindow, NoPackageIsACorruptedInstallation)
{
    OpenDefaultSkin();
    app.m_lpCmdLine = const_cast<LPTSTR>("");
    Report(1503, WM_LBUTTONUP);
    app.m_lpCmdLine = nullptr;
    EXPECT_FALSE(frame->m_bInstalled);
    ASSERT_EQ(sink.texts.size(), 1u);
    const std::string logged = lumo::test::ReadAll(Host(log.log().GetPath()));
    EXPECT_NE(logged.find("error: Corrupted installation executable"), std::string::npos) << logged;
}

// A product name that would make the installation folder another one than
// the product's own below "Program Files\" is refused before anything is
// removed or written.
TEST_F(InstallerWindow, RefusedProductNamesRemoveAndWriteNothing)
{
    const fs::path program_files = Host("C:\\Program Files");
    fs::create_directories(program_files / "Other");
    std::ofstream(program_files / "Other" / "keep.txt") << "keep";
    const std::string package = MakePackage("aurora_setup.exe", Product());
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"", "it is empty"},
        {"..", "it names a folder above the product's own"},
        {"Other/Aurora", "it holds a path separator"},
        {"C:Aurora", "it holds a drive colon"},
        {"Aurora.", "it ends in a dot or a blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ini = kSetupIni;
        ini.replace(ini.find("Name=Aurora"), 11, std::string("Name=") + c.name);
        frame.reset();
        hl::RunPending();
        lumo::test::ResetEngine();
        folder.CopyFrom(lumo::test::DefaultSkinFolder());
        Open(ini);
        boxes.clear();
        app.m_lpCmdLine = const_cast<LPTSTR>(package.c_str());
        Report(1503, WM_LBUTTONUP);
        app.m_lpCmdLine = nullptr;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.problem), std::string::npos) << boxes[0];
        EXPECT_FALSE(frame->m_bInstalled);
        EXPECT_EQ(lumo::test::ReadAll(program_files / "Other" / "keep.txt"), "keep");
        EXPECT_FALSE(fs::exists(Host("C:\\Windows\\System32\\Aurora.scr")));
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(program_files))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Other"});
}

// The removal of an earlier installation never follows a link out of it.
TEST_F(InstallerWindow, EarlierInstallationGoesButNotWhatItsLinksPointAt)
{
    OpenDefaultSkin();
    const fs::path outside = lumo::test::MakeScratchFolder("outside");
    std::ofstream(outside / "precious.txt") << "precious";
    const fs::path earlier = Host("C:\\Program Files") / "Aurora";
    fs::create_directories(earlier);
    std::ofstream(earlier / "old.txt") << "old";
    fs::create_directory_symlink(outside, earlier / "link");
    const std::string package = MakePackage("aurora_setup.exe", Product());
    app.m_lpCmdLine = const_cast<LPTSTR>(package.c_str());
    Report(1503, WM_LBUTTONUP);
    app.m_lpCmdLine = nullptr;
    EXPECT_TRUE(frame->m_bInstalled);
    EXPECT_FALSE(fs::exists(earlier / "old.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(earlier / "link")));
    EXPECT_EQ(lumo::test::ReadAll(outside / "precious.txt"), "precious");
}

} // namespace
