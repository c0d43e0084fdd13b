// gallery: the gallery skin (skins/gallery) in a small program of its own,
// which does what a program does with the skin's windows: opens the popup
// menu from its button and prints the colour chosen, fills a list, and
// animates the progress bar and the drawing of the direct3D window.
//
//   gallery SKIN_DIR [SECONDS]      shows the window on the display until it
//                                   is closed (close button, F10), or for
//                                   SECONDS
//   gallery --png SKIN_DIR OUT_DIR  writes pictures of the pages a person
//                                   drives (the menu open, the drawing, the
//                                   web page) on the headless display
#include "GalleryFrame.h"

#include <cli/Cli.h>

#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CLumoPopupMenuWnd.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>
#include <mfc/afxwin.h>
#include <platform/controls.h>
#include <platform/gdi_image.h>
#include <platform/user_headless.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace hl = platform::headless;

const char kUsage[] = "usage: gallery SKIN_DIR [SECONDS]\n"
                      "       gallery --png SKIN_DIR OUT_DIR\n"
                      "\n"
                      "Shows the gallery skin, which uses every window type, with the reactions of a\n"
                      "program: a menu opened from a button, a list filled, an animated drawing.\n"
                      "\n"
                      "SKIN_DIR [SECONDS]      shows the window on the display until it is closed\n"
                      "                        (close button, F10), or for SECONDS\n"
                      "--png SKIN_DIR OUT_DIR  writes pictures of the pages a person drives (the\n"
                      "                        menu open, the drawing, the web page) on the\n"
                      "                        headless display into OUT_DIR\n";

bool Load(GalleryFrame& frame, const std::string& dir)
{
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "gallery: the skin folder %s does not exist\n", dir.c_str());
        return false;
    }
    CLumoPaths::SetDataFolder(std::filesystem::absolute(dir).string().c_str());
    if (!frame.LoadSkin("face")) {
        std::fprintf(stderr, "gallery: the skin in %s cannot be loaded (run skinview lint)\n", dir.c_str());
        return false;
    }
    frame.ShowWindows(SW_SHOW);
    ::SetActiveWindow(frame.m_hWnd);
    return true;
}

HWND g_shown = nullptr;

void CALLBACK CloseShown(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_shown && ::IsWindow(g_shown))
        ::PostMessage(g_shown, WM_CLOSE, 0, 0);
}

int Show(const std::string& dir, int seconds)
{
    GalleryFrame frame;
    if (!Load(frame, dir))
        return 1;
    g_shown = frame.m_hWnd;
    if (seconds > 0)
        ::SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, CloseShown);
    MSG msg{};
    while (::IsWindow(g_shown) && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    g_shown = nullptr;
    return 0;
}

POINT Middle(CWnd* wnd, int x = -1, int y = -1)
{
    RECT client{};
    wnd->GetClientRect(&client);
    POINT p{x < 0 ? client.right / 2 : x, y < 0 ? client.bottom / 2 : y};
    ::ClientToScreen(wnd->m_hWnd, &p);
    return p;
}

// The screen around the frame and an open popup menu, 12 pixels wider on
// every side.
bool Shoot(GalleryFrame& frame, const std::filesystem::path& file)
{
    hl::RunPending();
    RECT r{};
    ::GetWindowRect(frame.m_hWnd, &r);
    if (CLumoPopupMenuWnd* menu = CLumoPopupMenuWnd::GetCurrentPopup(); menu && menu->m_hWnd) {
        RECT m{};
        ::GetWindowRect(menu->m_hWnd, &m);
        ::UnionRect(&r, &r, &m);
    }
    const platform::Image screen = hl::ScreenImage();
    const int left = std::max(0, static_cast<int>(r.left) - 12), top = std::max(0, static_cast<int>(r.top) - 12);
    const int right = std::min(screen.width, static_cast<int>(r.right) + 12);
    const int bottom = std::min(screen.height, static_cast<int>(r.bottom) + 12);
    platform::Image shot;
    shot.width = right - left;
    shot.height = bottom - top;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            shot.pixels.push_back(screen.At(x, y));
    if (!platform::WritePng(file.string(), shot)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", file.string().c_str());
        return false;
    }
    std::printf("%s\n", file.filename().string().c_str());
    return true;
}

int Pictures(const std::string& dir, const std::string& out_dir)
{
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    if (!std::filesystem::is_directory(out_dir)) {
        std::fprintf(stderr, "gallery: cannot create %s\n", out_dir.c_str());
        return 1;
    }
    hl::UseVirtualClock(true);
    GalleryFrame frame;
    if (!Load(frame, dir))
        return 1;
    auto* tabs = dynamic_cast<CLumoSheetBtnsSimpleWnd*>(frame.FindByIdent(400));
    if (!tabs) {
        std::fprintf(stderr, "gallery: the skin has no tab strip 400\n");
        return 1;
    }
    const std::filesystem::path out(out_dir);
    bool ok = true;
    // The menu, opened by a click on its button, the mouse on its second
    // item.
    tabs->SelectTab(3);
    hl::RunPending();
    if (CLumoWnd* button = frame.FindByIdent(GalleryFrame::kMenuButton)) {
        const POINT p = Middle(button);
        hl::MoveMouse(p.x, p.y);
        hl::AdvanceClock(1000);
        hl::Click(p.x, p.y);
        hl::RunPending();
    }
    if (CLumoPopupMenuWnd* menu = CLumoPopupMenuWnd::GetCurrentPopup()) {
        // The button holds the mouse until the first move leaves it.
        for (int x : {40, 41}) {
            const POINT p = Middle(menu, x, 27);
            hl::MoveMouse(p.x, p.y);
            hl::RunPending();
        }
    }
    ok = Shoot(frame, out / "gallery-menu.png") && ok;
    // The web page, once loaded.
    tabs->SelectTab(4);
    hl::RunPending();
    ok = Shoot(frame, out / "gallery-web.png") && ok;
    // The drawing, a second into its animation.
    tabs->SelectTab(5);
    for (int i = 0; i < 25; ++i) {
        hl::AdvanceClock(GalleryFrame::kFrameTime);
        hl::RunPending();
    }
    ok = Shoot(frame, out / "gallery-drawing.png") && ok;
    frame.SendMessage(WM_CLOSE);
    hl::RunPending();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const cli::Tool tool("gallery", kUsage);
    if (std::optional<int> done = tool.Start(argc, argv, {"--png"}))
        return *done;
    if (argc < 2)
        return tool.Usage("expected a skin folder");
    const bool png = std::strcmp(argv[1], "--png") == 0;
    if (png ? argc != 4 : argc > 3)
        return tool.Usage(png ? "--png needs a skin folder and an output folder" : "too many arguments");
    if (std::optional<int> unfit = tool.NeedFolder(argv[png ? 2 : 1]))
        return *unfit;
    if (png) {
        if (std::filesystem::exists(argv[3]) && !std::filesystem::is_directory(argv[3]))
            return tool.Fail(argv[3], "is not a folder");
        // Always off screen, on a virtual screen of the default size.
        setenv("LUMO_BACKEND", "headless", 1);
        platform::InitControls();
        AfxEnableControlContainer();
        return Pictures(argv[2], argv[3]);
    }
    const int seconds = argc == 3 ? std::atoi(argv[2]) : 0;
    if (argc == 3 && seconds <= 0)
        return tool.Usage(std::string("SECONDS must be a positive number, not '") + argv[2] + "'");
    platform::InitControls();
    AfxEnableControlContainer();
    return Show(argv[1], seconds);
}
