// The render command: builds the skin's windows with the skin engine on the
// headless display and saves what the screen shows.
//
// Written into OUT_DIR:
//   frame.png                      the main window (skin "face") as it opens
//   frame-<TEMPLATE>-<n>.png       the main window with group config n of each
//                                  window that has several
//   box.png, box-<TEMPLATE>-<n>.png the same for the message box
//                                  (AttentionBoxMessage) over the main window
// Each picture is the screen around the window, so the window's shape shows
// against the desktop.
#include "SkinRender.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <platform/gdi_image.h>
#include <platform/user_headless.h>
#include <win/user.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    const platform::Image screen = platform::headless::ScreenImage();
    RECT r{};
    GetWindowRect(hwnd, &r);
    const int left = std::max(0, static_cast<int>(r.left) - kMargin);
    const int top = std::max(0, static_cast<int>(r.top) - kMargin);
    const int right = std::min(screen.width, static_cast<int>(r.right) + kMargin);
    const int bottom = std::min(screen.height, static_cast<int>(r.bottom) + kMargin);
    platform::Image out;
    if (right <= left || bottom <= top)
        return out;
    out.width = right - left;
    out.height = bottom - top;
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            out.pixels.push_back(screen.At(x, y));
    return out;
}

class Renderer {
public:
    explicit Renderer(std::filesystem::path out_dir) : out_dir_(std::move(out_dir)) {}

    bool Shoot(CLumoFrameWnd& frame, const std::string& name)
    {
        platform::headless::RunPending();
        const std::filesystem::path file = out_dir_ / (name + ".png");
        if (!platform::WritePng(file.string(), ScreenAround(frame.GetSafeHwnd()))) {
            std::fprintf(stderr, "skinview: cannot write %s\n", file.string().c_str());
            return false;
        }
        written_.push_back(file.filename().string());
        return true;
    }

    // One picture per group config of every window of the tree that has
    // several; the window returns to its first active config afterwards.
    bool ShootConfigs(CLumoFrameWnd& frame, const std::string& prefix)
    {
        std::vector<CLumoWnd*> switching;
        Collect(&frame, switching);
        bool ok = true;
        for (CLumoWnd* wnd : switching) {
            const int initial = wnd->m_nActiveConfig;
            const std::string name = static_cast<const char*>(wnd->GetTemplateName());
            for (size_t n = 0; n < wnd->m_groupConfigs.size(); ++n) {
                wnd->SetActiveGroupConfig(frame.GetIni(), static_cast<int>(n), TRUE);
                ok = Shoot(frame, prefix + "-" + name + "-" + std::to_string(n + 1)) && ok;
            }
            wnd->SetActiveGroupConfig(frame.GetIni(), initial, TRUE);
        }
        return ok;
    }

    const std::vector<std::string>& Written() const { return written_; }

private:
    static void Collect(CLumoWnd* wnd, std::vector<CLumoWnd*>& out)
    {
        if (wnd->m_groupConfigs.size() > 1)
            out.push_back(wnd);
        for (POSITION pos = wnd->m_childs.GetHeadPosition(); pos;)
            Collect(static_cast<CLumoWnd*>(wnd->m_childs.GetNext(pos)), out);
    }

    std::filesystem::path out_dir_;
    std::vector<std::string> written_;
};

} // namespace

int RenderSkin(const std::string& dir, const std::string& out_dir)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "skinview: the skin folder %s does not exist\n", dir.c_str());
        return 1;
    }
    std::filesystem::create_directories(out_dir, error);
    if (!std::filesystem::is_directory(out_dir)) {
        std::fprintf(stderr, "skinview: cannot create %s\n", out_dir.c_str());
        return 1;
    }
    // Always off screen, on a virtual screen of the default size.
    setenv("LUMO_BACKEND", "headless", 1);
    CLumoPaths::SetDataFolder(std::filesystem::absolute(dir).string().c_str());

    Renderer renderer(out_dir);
    CLumoFrameWnd frame;
    if (!frame.LoadSkin("face")) {
        std::fprintf(stderr, "skinview: the skin in %s cannot be loaded (run skinview lint)\n", dir.c_str());
        return 1;
    }
    frame.ShowWindows(SW_SHOW);
    bool ok = renderer.Shoot(frame, "frame") && renderer.ShootConfigs(frame, "frame");

    CLumoFrameWnd box;
    if (!box.LoadSkin("AttentionBoxMessage")) {
        std::fprintf(stderr, "skinview: the message box AttentionBoxMessage cannot be loaded\n");
        ok = false;
    } else {
        box.ShowWindows(SW_SHOW);
        ok = renderer.Shoot(box, "box") && renderer.ShootConfigs(box, "box") && ok;
        box.SendMessage(WM_CLOSE);
    }
    frame.SendMessage(WM_CLOSE);
    platform::headless::RunPending();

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
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "skinview: the skin folder %s does not exist\n", dir.c_str());
        return 1;
    }
    CLumoPaths::SetDataFolder(std::filesystem::absolute(dir).string().c_str());
    CLumoFrameWnd frame;
    if (!frame.LoadSkin("face")) {
        std::fprintf(stderr, "skinview: the skin in %s cannot be loaded (run skinview lint)\n", dir.c_str());
        return 1;
    }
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
