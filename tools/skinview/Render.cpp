// The render command: builds the skin's windows with the skin engine on the
// headless display, drives them as a person would, and saves what the
// screen shows.
//
// Written into OUT_DIR, for the main window (prefix "frame", skin "face")
// and the message box (prefix "box", AttentionBoxMessage, over the main
// window, showing a sample message and a sample log):
//   <prefix>.png                          as it opens
//   <prefix>-<TEMPLATE>-<n>.png           group config n of each window that
//                                         has several and no tabs drive
//   <prefix>-tab-<TEMPLATE>-<n>.png       tab n of each tab strip selected
//   <prefix>-hover-<TEMPLATE>[-<n>].png   the mouse over a button (button n of
//   <prefix>-pressed-<TEMPLATE>[-<n>].png a row of buttons), and pressed
//   <prefix>-off-<TEMPLATE>.png           each switch turned off (on when it
//                                         starts off)
//   <prefix>-scrolled-<TEMPLATE>.png      each list with more rows than it
//                                         shows, scrolled to its last row
//   face-bitmap.png                       the face bitmap at twice its size
// Each picture is the screen around the window, so the window's shape shows
// against the desktop.
#include "ScratchFolder.h"
#include "SkinRender.h"

#include <base/LogFile.h>
#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoButtonsWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoListData.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>
#include <lumo_mfc/CPicture.h>
#include <platform/gdi_image.h>
#include <platform/paths.h>
#include <platform/user_display.h>
#include <platform/user_headless.h>
#include <win/user.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace skinview {
namespace {

constexpr int kMargin = 12;

// The screen around a window: its rectangle grown by the margin, cut to the
// screen.
platform::Image ScreenAround(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return platform::headless::ScreenImage(RECT{r.left - kMargin, r.top - kMargin, r.right + kMargin, r.bottom + kMargin});
}

namespace hl = platform::headless;

std::string Name(CLumoWnd* wnd) { return static_cast<const char*>(wnd->GetTemplateName()); }

// Every window of a tree, parents before their children.
void Collect(CLumoWnd* wnd, std::vector<CLumoWnd*>& out)
{
    out.push_back(wnd);
    for (CLumoWnd* child : wnd->m_childs)
        Collect(child, out);
}

std::vector<CLumoWnd*> Windows(CLumoFrameWnd& frame)
{
    std::vector<CLumoWnd*> all;
    Collect(&frame, all);
    return all;
}

bool Visible(CLumoWnd* wnd) { return (::GetWindowLong(wnd->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// The screen point at a window's client point.
POINT OnScreen(CLumoWnd* wnd, int x, int y)
{
    POINT p{x, y};
    ::ClientToScreen(wnd->m_hWnd, &p);
    return p;
}

class Renderer {
public:
    explicit Renderer(std::filesystem::path out_dir) : out_dir_(std::move(out_dir)) {}

    bool Shoot(CLumoFrameWnd& frame, const std::string& name)
    {
        hl::RunPending();
        const std::filesystem::path file = out_dir_ / (name + ".png");
        if (!platform::WritePng(file.string(), ScreenAround(frame.GetSafeHwnd()))) {
            std::fprintf(stderr, "skinview: cannot write %s\n", file.string().c_str());
            return false;
        }
        written_.push_back(file.filename().string());
        return true;
    }

    // Every state of the frame's windows that needs no person: group
    // configs, tabs, buttons hovered and pressed, switches, scrolled lists.
    bool ShootStates(CLumoFrameWnd& frame, const std::string& prefix)
    {
        done_.clear();
        bool ok = ShootConfigs(frame, prefix);
        ok = ShootWindows(frame, prefix) && ok;
        return ShootTabs(frame, prefix) && ok;
    }

    // The face bitmap, each pixel drawn as 2 x 2, for reading the map.
    bool ShootBitmap(const CPicture* bitmap)
    {
        if (!bitmap)
            return false;
        constexpr int kScale = 2;
        platform::Image image;
        image.width = bitmap->GetWidth() * kScale;
        image.height = bitmap->GetHeight() * kScale;
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const COLORREF c = bitmap->GetPixelColor(x / kScale, y / kScale);
                image.pixels[static_cast<size_t>(y) * image.width + x] =
                    static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
            }
        const std::filesystem::path file = out_dir_ / "face-bitmap.png";
        if (!platform::WritePng(file.string(), image)) {
            std::fprintf(stderr, "skinview: cannot write %s\n", file.string().c_str());
            return false;
        }
        written_.push_back(file.filename().string());
        return true;
    }

    const std::vector<std::string>& Written() const { return written_; }

private:
    // One picture per group config of every window that has several and
    // that no tab strip switches (the tabs' pictures show those); the
    // window returns to its first active config afterwards.
    bool ShootConfigs(CLumoFrameWnd& frame, const std::string& prefix)
    {
        std::vector<std::string> driven;
        for (CLumoWnd* wnd : Windows(frame))
            if (wnd->m_nType == LUMO_SHEET_BTNS_SIMPLE) {
                std::vector<std::string> names;
                frame.GetIni()->ReadStrings(Name(wnd).c_str(), "wnd_notify", names, false);
                driven.insert(driven.end(), names.begin(), names.end());
            }
        bool ok = true;
        for (CLumoWnd* wnd : Windows(frame)) {
            if (wnd->m_groupConfigs.size() < 2 || std::count(driven.begin(), driven.end(), Name(wnd)))
                continue;
            const int initial = wnd->m_nActiveConfig;
            const std::string name = Name(wnd);
            for (size_t n = 0; n < wnd->m_groupConfigs.size(); ++n) {
                wnd->SetActiveGroupConfig(frame.GetIni(), static_cast<int>(n), TRUE);
                ok = Shoot(frame, prefix + "-" + name + "-" + std::to_string(n + 1)) && ok;
            }
            wnd->SetActiveGroupConfig(frame.GetIni(), initial, TRUE);
        }
        return ok;
    }

    // Each tab of each tab strip selected, as the program selects them.
    bool ShootTabs(CLumoFrameWnd& frame, const std::string& prefix)
    {
        bool ok = true;
        // Selecting a tab rebuilds the pages it switches: the strips are
        // found by their place in the tree before each selection.
        const std::vector<CLumoWnd*> all = Windows(frame);
        std::vector<size_t> strips;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->m_nType == LUMO_SHEET_BTNS_SIMPLE)
                strips.push_back(i);
        for (size_t at : strips) {
            auto strip = [&]() -> CLumoSheetBtnsSimpleWnd* {
                const std::vector<CLumoWnd*> now = Windows(frame);
                return at < now.size() ? dynamic_cast<CLumoSheetBtnsSimpleWnd*>(now[at]) : nullptr;
            };
            CLumoSheetBtnsSimpleWnd* tabs = strip();
            if (!tabs)
                continue;
            const int initial = tabs->m_nSelectedTab;
            const std::string name = Name(tabs);
            for (int n = 0; tabs && n < tabs->m_nCount; ++n) {
                tabs->SelectTab(n);
                ok = Shoot(frame, prefix + "-tab-" + name + "-" + std::to_string(n + 1)) && ok;
                // The windows of the page this tab shows.
                ok = ShootWindows(frame, prefix) && ok;
                tabs = strip();
            }
            if (tabs)
                tabs->SelectTab(initial);
        }
        return ok;
    }

    // The states of the buttons, switches and lists shown now that have no
    // pictures yet.
    bool ShootWindows(CLumoFrameWnd& frame, const std::string& prefix)
    {
        bool ok = ShootButtons(frame, prefix);
        ok = ShootSwitches(frame, prefix) && ok;
        return ShootLists(frame, prefix) && ok;
    }
    // Whether the window's pictures are still to be taken (once per
    // template name and command).
    bool Fresh(const std::string& what, CLumoWnd* wnd) { return done_.insert(what + " " + Name(wnd)).second; }

    // The mouse over each button, then its left button held down; released
    // off the frame, so that nothing is clicked. Windows rebuilt meanwhile
    // (the pages of tabs) are found again by their place in the tree.
    bool ShootButtons(CLumoFrameWnd& frame, const std::string& prefix)
    {
        bool ok = true;
        const size_t count = Windows(frame).size();
        for (size_t i = 0; i < count; ++i) {
            const std::vector<CLumoWnd*> all = Windows(frame);
            if (i >= all.size())
                break;
            CLumoWnd* wnd = all[i];
            if (!wnd->m_hWnd || !Visible(wnd))
                continue;
            std::vector<POINT> points;
            if (wnd->m_nType == LUMO_BUTTON) {
                points.push_back(Middle(wnd));
            } else if ((wnd->m_nType == LUMO_BUTTONS || wnd->m_nType == LUMO_SHEET_BTNS_SIMPLE)) {
                auto* row = static_cast<CLumoButtonsWnd*>(wnd);
                RECT client{};
                wnd->GetClientRect(&client);
                const int step = row->m_nCount > 0 ? client.right / row->m_nCount : 0;
                for (int n = 0; n < row->m_nCount; ++n)
                    points.push_back(OnScreen(wnd, n * step + step / 2, client.bottom / 2));
            } else {
                continue;
            }
            if (!Fresh("button", wnd))
                continue;
            const std::string name = Name(wnd);
            for (size_t n = 0; n < points.size(); ++n) {
                const std::string which = points.size() > 1 ? "-" + std::to_string(n + 1) : "";
                hl::MoveMouse(points[n].x, points[n].y);
                ok = Shoot(frame, prefix + "-hover-" + name + which) && ok;
                if (wnd->m_nType == LUMO_SHEET_BTNS_SIMPLE)
                    continue; // a press on a tab selects it: the tab pictures show that
                hl::AdvanceClock(1000);
                hl::PressButton(0);
                ok = Shoot(frame, prefix + "-pressed-" + name + which) && ok;
                Away(frame);
                hl::ReleaseButton(0);
            }
            Away(frame);
        }
        return ok;
    }

    // Each switch turned the other way by a click, then back.
    bool ShootSwitches(CLumoFrameWnd& frame, const std::string& prefix)
    {
        bool ok = true;
        for (CLumoWnd* wnd : Windows(frame)) {
            if (wnd->m_nType != LUMO_SWITCH || !wnd->m_hWnd || !Visible(wnd) || !Fresh("switch", wnd))
                continue;
            const bool on = wnd->m_nActiveFace >= 0 && wnd->m_nActiveFace % 2 == 0;
            Click(wnd);
            Away(frame);
            ok = Shoot(frame, prefix + (on ? "-off-" : "-on-") + Name(wnd)) && ok;
            Click(wnd);
            Away(frame);
        }
        return ok;
    }

    // Each visible list whose rows do not fit, scrolled to its last row.
    bool ShootLists(CLumoFrameWnd& frame, const std::string& prefix)
    {
        bool ok = true;
        for (CLumoWnd* wnd : Windows(frame)) {
            auto* list = dynamic_cast<CLumoListBoxWnd*>(wnd);
            if (!list || !list->m_hWnd || !Visible(list) || list->m_nRowHeight <= 0)
                continue;
            RECT client{};
            list->GetClientRect(&client);
            if (list->GetRowCount() * list->m_nRowHeight <= client.bottom || !Fresh("list", wnd))
                continue;
            list->SetCurrent(list->GetRowCount() - 1, FALSE);
            ok = Shoot(frame, prefix + "-scrolled-" + Name(wnd)) && ok;
            list->SetCurrent(0, FALSE);
        }
        return ok;
    }

    static POINT Middle(CLumoWnd* wnd)
    {
        RECT client{};
        wnd->GetClientRect(&client);
        return OnScreen(wnd, client.right / 2, client.bottom / 2);
    }
    static void Click(CLumoWnd* wnd)
    {
        const POINT p = Middle(wnd);
        hl::MoveMouse(p.x, p.y);
        hl::AdvanceClock(1000);
        hl::Click(p.x, p.y);
        hl::RunPending();
    }
    // The mouse off the frame, onto the desktop beside it.
    static void Away(CLumoFrameWnd& frame)
    {
        RECT r{};
        ::GetWindowRect(frame.m_hWnd, &r);
        hl::MoveMouse(std::max(0, static_cast<int>(r.left) - 8), r.top + 4);
        hl::RunPending();
    }

    std::filesystem::path out_dir_;
    std::vector<std::string> written_;
    std::set<std::string> done_;
};

// What the message box shows: a message of the setup program, and a log
// long enough to scroll.
constexpr const char* kSampleMessage = "\n\nInsufficient disk space.\n500 MBs of free space are required.";
constexpr const char* kSampleLog[] = {
    "Starting installation",
    "Reading the installation info block",
    "Opening Exe C:\\Downloads\\aurora_setup.exe",
    "CurrentWorkDir is C:\\Users\\Public\\Temp\\_temp\\",
    "Reading Exe",
    "WinDir: C:\\Windows",
    "SysDir: C:\\Windows\\System32",
    "Install Path: C:\\Program Files\\Aurora",
    "Install Path: C:\\Program Files\\Aurora\\",
    "Checking the installation directory",
    "Checking install path for write",
    "Checking system32 for write",
    "Creating the install directory",
};

// Makes the host folder dir the engine's data folder, with the skins'
// variables files in scratch so that nothing is written into dir, and
// loads the main window's skin ("face") into frame; false, with the reason
// on standard error, when the folder or the skin is missing or broken.
bool LoadMainSkin(const std::string& dir, const ScratchFolder& scratch, CLumoFrameWnd& frame)
{
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "skinview: the skin folder %s does not exist\n", dir.c_str());
        return false;
    }
    if (scratch.path().empty()) {
        std::fprintf(stderr, "skinview: cannot create a scratch folder in %s\n",
                     std::filesystem::temp_directory_path().string().c_str());
        return false;
    }
    CLumoPaths::SetDataFolder(std::filesystem::absolute(dir).string().c_str());
    CLumoPaths::SetVariablesFolder(scratch.path().string().c_str());
    if (!frame.LoadSkin("face")) {
        std::fprintf(stderr, "skinview: the skin in %s cannot be loaded (run skinview lint)\n", dir.c_str());
        return false;
    }
    return true;
}

} // namespace

int RenderSkin(const std::string& dir, const std::string& out_dir)
{
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "skinview: the skin folder %s does not exist\n", dir.c_str());
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    if (!std::filesystem::is_directory(out_dir)) {
        std::fprintf(stderr, "skinview: cannot create %s\n", out_dir.c_str());
        return 1;
    }
    // Always off screen, on a virtual screen of the default size.
    setenv("LUMO_BACKEND", "headless", 1);

    hl::UseVirtualClock(true);
    Renderer renderer(out_dir);
    const ScratchFolder scratch;
    CLumoFrameWnd frame;
    if (!LoadMainSkin(dir, scratch, frame))
        return 1;
    frame.ShowWindows(SW_SHOW);
    ::SetActiveWindow(frame.m_hWnd);
    bool ok = renderer.Shoot(frame, "frame") && renderer.ShootStates(frame, "frame");
    ok = renderer.ShootBitmap(frame.GetFaceBitmap()) && ok;

    // The box shows a sample message and, on its Log page, a sample log.
    const std::filesystem::path log_file = std::filesystem::path(out_dir) / "sample-log.txt";
    LogFile log;
    log.Open(platform::WindowsPathOf(log_file).c_str(), false);
    for (const char* line : kSampleLog)
        log.Write("%s", line);
    LogFile* const previous = g_pCurrentLog;
    g_pCurrentLog = &log;
    CLumoAttentionBoxWnd box;
    box.m_strText = kSampleMessage;
    if (!box.LoadSkin("AttentionBoxMessage")) {
        std::fprintf(stderr, "skinview: the message box AttentionBoxMessage cannot be loaded\n");
        ok = false;
    } else {
        box.ShowWindows(SW_SHOW);
        ::SetActiveWindow(box.m_hWnd);
        ok = renderer.Shoot(box, "box") && renderer.ShootStates(box, "box") && ok;
        box.SendMessage(WM_CLOSE);
    }
    g_pCurrentLog = previous;
    log.Close();
    std::error_code ignored;
    std::filesystem::remove(log_file, ignored);
    frame.SendMessage(WM_CLOSE);
    hl::RunPending();

    for (const std::string& name : renderer.Written())
        std::printf("%s\n", name.c_str());
    return ok ? 0 : 1;
}

namespace {
HWND g_shown = nullptr;

void CALLBACK CloseShown(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_shown && IsWindow(g_shown))
        PostMessage(g_shown, WM_CLOSE, 0, 0);
}
} // namespace

int ShowSkin(const std::string& dir, int seconds)
{
    if (!platform::DisplayIsInteractive()) {
        std::fprintf(stderr, "skinview: show needs a display: set DISPLAY to an X server "
                             "(skinview render makes pictures without one)\n");
        return 1;
    }
    const ScratchFolder scratch;
    CLumoFrameWnd frame;
    if (!LoadMainSkin(dir, scratch, frame))
        return 1;
    frame.ShowWindows(SW_SHOW);
    g_shown = frame.GetSafeHwnd();
    if (seconds > 0)
        SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, CloseShown);
    MSG msg{};
    while (IsWindow(g_shown) && GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    g_shown = nullptr;
    return 0;
}

} // namespace skinview
