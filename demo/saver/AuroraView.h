// A window that shows the aurora: the full-screen saver, the preview window,
// or the picture inside the settings box. A timer renders a frame about 30
// times a second into an offscreen DIB, which the window's paint copies to
// the screen in one transfer.
#pragma once

#include "AuroraRenderer.h"
#include "AuroraSettings.h"

#include <win/user.h>

#include <memory>

enum class AuroraViewKind {
    FullScreen, // borderless, over the whole screen; ends at the first input
    Preview,    // a small top-level window of its own; Escape or closing ends it
    Embedded,   // a child window of another
};

class AuroraView {
public:
    // Frames per second the timer asks for.
    static constexpr int kFramesPerSecond = 30;
    // How far the mouse may move from where it was first seen before the
    // full-screen saver ends: a table that shakes must not end it.
    static constexpr int kMouseTolerance = 10;
    // The size of a preview, the picture of a monitor in the display
    // settings.
    static constexpr int kPreviewWidth = 152;
    static constexpr int kPreviewHeight = 112;

    AuroraView(AuroraViewKind kind, const AuroraSettings& settings);
    ~AuroraView();
    AuroraView(const AuroraView&) = delete;
    AuroraView& operator=(const AuroraView&) = delete;

    // Creates the window, shown: the full-screen window over the screen,
    // the preview centred in the work area, an embedded one at `rect` in
    // `parent`. The full-screen and preview windows end the message loop
    // when they close. False when the window cannot be made.
    bool Create(HWND parent = nullptr, const RECT& rect = RECT{});
    HWND Hwnd() const { return hwnd_; }

    // Takes new settings at once (the settings box changes them live).
    void SetSettings(const AuroraSettings& settings);
    // Advances the animation by one frame and asks for a repaint; the
    // timer calls it.
    void NextFrame();

private:
    template <typename Object>
    friend LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void Resize(int width, int height);
    void Paint();
    // The full-screen saver's answer to input: it ends.
    void EndOnInput();
    void OnMouseMove(POINT screen_point);

    AuroraViewKind kind_;
    AuroraSettings settings_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<AuroraRenderer> renderer_;
    double seconds_ = 0; // animation time
    bool mouse_seen_ = false;
    POINT mouse_start_{};
};
