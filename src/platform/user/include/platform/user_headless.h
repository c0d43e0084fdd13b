// The headless display, for tests and runs without a display: a virtual
// screen, injected input, a virtual clock and screenshots.
//
// Input goes through the same path as a real display's events: it is hit
// tested, redirected by capture and focus, turned into double clicks and
// posted to the window's queue. Nothing is dispatched until the program (or
// the test) runs its message loop.
#pragma once

#include <platform/gdi_image.h>
#include <win/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace platform::headless {

// True when the window system runs on the headless display.
bool Active();

// Mouse, in screen coordinates. button: 0 left, 1 right, 2 middle.
void MoveMouse(int x, int y);
void PressButton(int button);
void ReleaseButton(int button);
// Presses and releases the button at (x, y), moving there first.
void Click(int x, int y, int button = 0);
// notches > 0 turns the wheel away from the user (WHEEL_DELTA per notch).
void Wheel(int notches);

// Keyboard, with Windows virtual-key codes. KeyDown of a key that is already
// down is an autorepeat (the previous-state bit set).
void KeyDown(UINT vk);
void KeyUp(UINT vk);
// Presses and releases the key; for keys that type a character, WM_CHAR
// follows from TranslateMessage as with a real keyboard.
void Key(UINT vk);
// Types text: one WM_CHAR per byte (UTF-8 bytes as they are) to the focus.
void Type(const std::string& text);

// The user restores a minimised top-level window from the taskbar.
void RestoreFromTaskbar(HWND hwnd);

// The virtual clock. While it is on, GetTickCount of the window system (the
// message times, timers and double clicks) stands still until advanced.
void UseVirtualClock(bool on);
void AdvanceClock(DWORD milliseconds);
DWORD Now();

// Called when a message loop finds nothing to do: a test drives a running
// modal loop from here (inject input, advance the clock). When no hook is set
// and the clock is virtual, the loop advances the clock to the next timer;
// with no timer either, GetMessage reports an error rather than hang.
void SetIdleHook(std::function<void()> hook);

// Dispatches every message that is ready (posted, input, paint, due timers)
// until the queue is empty; returns the number dispatched. WM_QUIT stays in
// the queue.
int RunPending();

// Screenshots: one top-level window's backing store, or the whole screen
// composed from the visible windows in z-order over the desktop (also as a
// PNG file), or only the part of the screen inside area (cut to the
// screen), composed the same way.
platform::Image WindowImage(HWND hwnd);
platform::Image ScreenImage();
platform::Image ScreenImage(const RECT& area);
bool SaveScreenPng(const std::filesystem::path& file);

// One pixel of the composed screen, as 0x00RRGGBB.
DWORD ScreenPixel(int x, int y);

} // namespace platform::headless
