// The render command: builds the skin's windows with the skin engine on the
// headless display and saves what the screen shows.
//
// Written into OUT_DIR:
//   frame.png                      the main window (skin "face") as it opens
//   frame-<TEMPLATE>-<n>.png       the main window with group config n of each
//                                  window that has several
//   box.png, box-<TEMPLATE>-<n>.png the same for the message box
//                                  (AttentionBoxMessage) over the main window
//   face-bitmap.png                the face bitmap at twice its size
// Each picture is the screen around the window, so the window's shape shows
// against the desktop.
#include "SkinRender.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CPicture.h>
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
    // A window that has configs and names others in wnd_notify (a tab strip
    // drawn as pictures) is switched together with the windows it names, as
    // its tabs would switch them, and gets no pictures of its own.
    bool ShootConfigs(CLumoFrameWnd& frame, const std::string& prefix)
    {
        std::vector<CLumoWnd*> switching;
        Collect(&frame, switching);
        std::vector<CLumoWnd*> drivers;
        for (CLumoWnd* wnd : switching)
            if (!Notified(frame, wnd).empty())
                drivers.push_back(wnd);
        bool ok = true;
        for (CLumoWnd* wnd : switching) {
            if (std::find(drivers.begin(), drivers.end(), wnd) != drivers.end())
                continue;
            std::vector<CLumoWnd*> together{wnd};
            for (CLumoWnd* driver : drivers) {
                const std::vector<std::string> names = Notified(frame, driver);
                if (std::find(names.begin(), names.end(), Name(wnd)) != names.end())
                    together.push_back(driver);
            }
            std::vector<int> initial;
            for (CLumoWnd* member : together)
                initial.push_back(member->m_nActiveConfig);
            for (size_t n = 0; n < wnd->m_groupConfigs.size(); ++n) {
                for (CLumoWnd* member : together)
                    if (n < member->m_groupConfigs.size())
                        member->SetActiveGroupConfig(frame.GetIni(), static_cast<int>(n), TRUE);
                ok = Shoot(frame, prefix + "-" + Name(wnd) + "-" + std::to_string(n + 1)) && ok;
            }
            for (size_t k = 0; k < together.size(); ++k)
                together[k]->SetActiveGroupConfig(frame.GetIni(), initial[k], TRUE);
        }
        return ok;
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
    static std::string Name(CLumoWnd* wnd) { return static_cast<const char*>(wnd->GetTemplateName()); }

    // The templates a window names in wnd_notify that are windows of the
    // tree with group configs.
    static std::vector<std::string> Notified(CLumoFrameWnd& frame, CLumoWnd* wnd)
    {
        std::vector<std::string> names, found;
        frame.GetIni()->ReadStrings(Name(wnd).c_str(), "wnd_notify", names, false);
        std::vector<CLumoWnd*> all;
        Collect(&frame, all);
        for (const std::string& name : names)
            for (CLumoWnd* other : all)
                if (other != wnd && Name(other) == name)
                    found.push_back(name);
        return found;
    }

    static void Collect(CLumoWnd* wnd, std::vector<CLumoWnd*>& out)
    {
        if (wnd->m_groupConfigs.size() > 1)
            out.push_back(wnd);
        for (CLumoWnd* child : wnd->m_childs)
            Collect(child, out);
    }

    std::filesystem::path out_dir_;
    std::vector<std::string> written_;
};

// Makes the host folder dir the engine's data folder and loads the main
// window's skin ("face") into frame; false, with the reason on standard
// error, when the folder or the skin is missing or broken.
bool LoadMainSkin(const std::string& dir, CLumoFrameWnd& frame)
{
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "skinview: the skin folder %s does not exist\n", dir.c_str());
        return false;
    }
    CLumoPaths::SetDataFolder(std::filesystem::absolute(dir).string().c_str());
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

    Renderer renderer(out_dir);
    CLumoFrameWnd frame;
    if (!LoadMainSkin(dir, frame))
        return 1;
    frame.ShowWindows(SW_SHOW);
    bool ok = renderer.Shoot(frame, "frame") && renderer.ShootConfigs(frame, "frame");
    ok = renderer.ShootBitmap(frame.GetFaceBitmap()) && ok;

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
    CLumoFrameWnd frame;
    if (!LoadMainSkin(dir, frame))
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
