// The headless display: a virtual screen with a taskbar, input injected by
// tests, a clock that can stand still, and screenshots.
#include "Core.h"

#include <platform/report.h>
#include <platform/user_headless.h>

#include <platform/gdi_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform::user {

constexpr std::uint32_t kDesktopColour = 0x00008080;  // 0x00RRGGBB
constexpr std::uint32_t kTaskbarColour = 0x00C0C0C0;

namespace {

constexpr int kTaskbarHeight = 30;

struct ClockState {
    bool is_virtual = false;
    DWORD virtual_now = 1000;
};

ClockState& Clock()
{
    static ClockState clock;
    return clock;
}

DWORD RealNow()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

SIZE ScreenFromSetting()
{
    SIZE size{1024, 768};
    if (const char* s = std::getenv("LUMO_SCREEN")) {
        int w = 0, h = 0;
        if (std::sscanf(s, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192)
            size = SIZE{w, h};
        else
            platform::Report("user", "LUMO_SCREEN=%s is not WIDTHxHEIGHT; using 1024x768", s);
    }
    return size;
}

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend() : screen_(ScreenFromSetting()) {}
    const char* Name() const override { return "headless"; }
    SIZE ScreenSize() override { return screen_; }
    RECT TaskbarRect() override { return RECT{0, screen_.cy - kTaskbarHeight, screen_.cx, screen_.cy}; }
    void WarpPointer(int x, int y) override { Core::Get().OnMouseMove(x, y); }
    bool Wait(int timeout_ms) override
    {
        if (timeout_ms < 0)
            return false;
        if (Clock().is_virtual)
            Clock().virtual_now += static_cast<DWORD>(timeout_ms);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        return true;
    }
    DWORD Now() override { return Clock().is_virtual ? Clock().virtual_now : RealNow(); }

private:
    SIZE screen_;
};

} // namespace

std::unique_ptr<Backend> MakeHeadlessBackend()
{
    return std::make_unique<HeadlessBackend>();
}

// The screen as the user would see it: the desktop, the taskbar, the visible
// windows in z-order through their regions, and what was drawn inverted on
// the screen's own device context over all of them.
std::uint32_t ComposeScreenPixel(int x, int y)
{
    Core& core = Core::Get();
    Surface& screen = core.ScreenSurface();
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height())
        return 0;
    std::uint32_t base = screen.Pixel(x, y) & 0xFFFFFF;
    RECT bar = core.Display().TaskbarRect();
    bool on_bar = x >= bar.left && x < bar.right && y >= bar.top && y < bar.bottom;
    std::uint32_t p = on_bar ? kTaskbarColour : kDesktopColour;
    for (HWND top : core.TopLevels()) {
        Window* w = core.Find(top);
        if (!w || !(w->style & WS_VISIBLE) || w->show == ShowState::Minimized || !w->surface)
            continue;
        int lx = x - w->rect.left, ly = y - w->rect.top;
        if (lx < 0 || ly < 0 || lx >= w->surface->Width() || ly >= w->surface->Height())
            continue;
        if (w->shape && !w->shape->Contains(lx, ly))
            continue;
        p = w->surface->Pixel(lx, ly) & 0xFFFFFF;
    }
    if (base != 0xFFFFFF)
        p = ~p & 0xFFFFFF;  // the screen surface starts white; anything else was inverted
    return p;
}

} // namespace platform::user

namespace platform::headless {

using platform::user::Core;

bool Active()
{
    return Core::Get().Headless();
}

void MoveMouse(int x, int y)
{
    Core::Get().OnMouseMove(x, y);
}

void PressButton(int button)
{
    Core::Get().OnButton(button, true);
}

void ReleaseButton(int button)
{
    Core::Get().OnButton(button, false);
}

void Click(int x, int y, int button)
{
    MoveMouse(x, y);
    PressButton(button);
    ReleaseButton(button);
}

void Wheel(int notches)
{
    Core::Get().OnWheel(notches * WHEEL_DELTA);
}

namespace {

// The character a key types with the modifiers held as it goes down, as
// the keyboard translation of Windows makes it: Ctrl with a letter gives the
// control character (Ctrl+C is 3, Ctrl+V is 22); Alt with a letter gives the
// letter, which TranslateMessage sends as WM_SYSCHAR.
char CharOfKey(UINT vk)
{
    bool shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    bool alt = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    if (ctrl && !alt && vk >= 'A' && vk <= 'Z')
        return static_cast<char>(vk - 'A' + 1);
    if (ctrl && vk >= '0' && vk <= '9')
        return 0;
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9' && !shift)
        return static_cast<char>(vk);
    switch (vk) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

} // namespace

void KeyDown(UINT vk)
{
    Core::Get().OnKey(vk, true, 0, false, CharOfKey(vk));
}

void KeyUp(UINT vk)
{
    Core::Get().OnKey(vk, false, 0, false, 0);
}

void Key(UINT vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

void Type(const std::string& text)
{
    for (char c : text)
        Core::Get().OnChar(c);
}

void RestoreFromTaskbar(HWND hwnd)
{
    Core::Get().OnIconified(hwnd, false);
}

void UseVirtualClock(bool on)
{
    auto& clock = platform::user::Clock();
    if (on && !clock.is_virtual)
        clock.virtual_now = platform::user::RealNow();
    clock.is_virtual = on;
}

void AdvanceClock(DWORD milliseconds)
{
    platform::user::Clock().virtual_now += milliseconds;
}

DWORD Now()
{
    return Core::Get().Now();
}

void SetIdleHook(std::function<void()> hook)
{
    Core::Get().SetIdleHook(std::move(hook));
}

int RunPending()
{
    int count = 0;
    MSG msg;
    while (count < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++count;
    }
    return count;
}

platform::Image WindowImage(HWND hwnd)
{
    Core& core = Core::Get();
    platform::user::Window* w = core.Find(core.TopLevelOf(hwnd));
    if (!w || !w->surface)
        return platform::Image{};
    return platform::ImageOfSurface(*w->surface);
}

namespace {

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return RECT{0, 0, 0, 0};
    return r;
}

bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The image's pixels inside part (screen coordinates, inside the image)
// set to one colour.
void Fill(platform::Image& image, const RECT& origin, const RECT& part, std::uint32_t colour)
{
    for (LONG y = part.top; y < part.bottom; ++y) {
        std::uint32_t* row = &image.pixels[static_cast<size_t>(y - origin.top) * image.width];
        std::fill(row + (part.left - origin.left), row + (part.right - origin.left), colour);
    }
}

// The image's pixels inside part taken from a window's surface, whose first
// pixel lies at (left, top) on the screen.
void Copy(platform::Image& image, const RECT& origin, const RECT& part, const platform::Surface& surface, LONG left,
          LONG top)
{
    for (LONG y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* from = surface.Pixels() + static_cast<size_t>(y - top) * surface.Width() + (part.left - left);
        std::uint32_t* to = &image.pixels[static_cast<size_t>(y - origin.top) * image.width + (part.left - origin.left)];
        for (LONG x = part.left; x < part.right; ++x)
            *to++ = *from++ & 0xFFFFFF;
    }
}

} // namespace

platform::Image ScreenImage(const RECT& area)
{
    using platform::user::Window;
    Core& core = Core::Get();
    const SIZE size = core.Display().ScreenSize();
    const RECT shown = Intersection(area, RECT{0, 0, size.cx, size.cy});
    platform::Image image;
    if (Empty(shown))
        return image;
    image.width = shown.right - shown.left;
    image.height = shown.bottom - shown.top;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    // What ScreenPixel composes, by rectangles: the desktop and the
    // taskbar, each visible window through its region in z-order, then
    // what was drawn inverted on the screen's own device context. Pixels
    // beyond the screen's surface stay 0.
    platform::Surface& screen = core.ScreenSurface();
    const RECT composed = Intersection(shown, RECT{0, 0, screen.Width(), screen.Height()});
    if (Empty(composed))
        return image;
    Fill(image, shown, composed, platform::user::kDesktopColour);
    Fill(image, shown, Intersection(composed, core.Display().TaskbarRect()), platform::user::kTaskbarColour);
    for (HWND top : core.TopLevels()) {
        Window* w = core.Find(top);
        if (!w || !(w->style & WS_VISIBLE) || w->show == platform::user::ShowState::Minimized || !w->surface)
            continue;
        const platform::Surface& surface = *w->surface;
        const LONG left = w->rect.left, top_edge = w->rect.top;
        const RECT on_screen{left, top_edge, left + surface.Width(), top_edge + surface.Height()};
        const RECT visible = Intersection(composed, on_screen);
        if (Empty(visible))
            continue;
        if (!w->shape) {
            Copy(image, shown, visible, surface, left, top_edge);
            continue;
        }
        for (const RECT& r : w->shape->Rects()) {
            const RECT part = Intersection(visible, RECT{r.left + left, r.top + top_edge, r.right + left, r.bottom + top_edge});
            if (!Empty(part))
                Copy(image, shown, part, surface, left, top_edge);
        }
    }
    for (LONG y = composed.top; y < composed.bottom; ++y) {
        const std::uint32_t* base = screen.Pixels() + static_cast<size_t>(y) * screen.Width();
        std::uint32_t* row = image.pixels.data() + static_cast<size_t>(y - shown.top) * image.width;
        for (LONG x = composed.left; x < composed.right; ++x) {
            std::uint32_t& p = row[x - shown.left];
            if ((base[x] & 0xFFFFFF) != 0xFFFFFF)
                p = ~p & 0xFFFFFF; // the screen surface starts white; anything else was inverted
        }
    }
    return image;
}

platform::Image ScreenImage()
{
    const SIZE size = Core::Get().Display().ScreenSize();
    return ScreenImage(RECT{0, 0, size.cx, size.cy});
}

bool SaveScreenPng(const std::filesystem::path& file)
{
    return platform::WritePng(file.string(), ScreenImage());
}

DWORD ScreenPixel(int x, int y)
{
    return platform::user::ComposeScreenPixel(x, y);
}

} // namespace platform::headless
