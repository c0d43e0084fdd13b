// The screen saver's windows on the headless display: the full-screen saver
// ends on input beyond its tolerance, its frames are pictures that move, and
// the settings box stores what the user chose.
#include "AuroraView.h"
#include "SettingsBox.h"

#include <it/ITRegistry.h>
#include <platform/user_headless.h>
#include <win/registry.h>
#include <win/user.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

namespace hl = platform::headless;

// Gives each test a virtual clock and a known mouse position, and empties the message queue
// afterwards, since the tests share one queue and a leftover quit message would make QuitPosted()
// true in the next one.
class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hl::UseVirtualClock(true);
        // The tolerance test takes this same point as its reference. The move is processed here,
        // before a test creates its window.
        hl::MoveMouse(500, 400);
        hl::RunPending();
    }
    void TearDown() override
    {
        // A closed saver asks the loop to end; the next test starts afresh.
        MSG msg{};
        // PeekMessage hands out WM_QUIT like any other message and returns nonzero for it, so this
        // runs until the queue is empty.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        hl::UseVirtualClock(false);
    }
    static bool QuitPosted()
    {
        MSG msg{};
        // Only looks: PM_NOREMOVE leaves the message queued, and TearDown takes it out.
        return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && msg.message == WM_QUIT;
    }
};

TEST_F(SaverWindowTest, FullScreenEndsOnAKeyPress)
{
    AuroraView view(AuroraViewKind::FullScreen, AuroraSettings{});
    ASSERT_TRUE(view.Create());
    RECT r{};
    GetWindowRect(view.Hwnd(), &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
    hl::RunPending();
    // Shows that the window outlives its own start-up messages, so its end below is due to the
    // key.
    ASSERT_TRUE(IsWindow(view.Hwnd()));
    hl::Key(VK_SHIFT);
    hl::RunPending();
    EXPECT_EQ(view.Hwnd(), nullptr);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(SaverWindowTest, FullScreenEndsWhenTheMouseMovesBeyondItsTolerance)
{
    AuroraView view(AuroraViewKind::FullScreen, AuroraSettings{});
    ASSERT_TRUE(view.Create());
    // The third and fourth points lie 2t apart on both axes, yet each is only t from the
    // reference: the distance counts from the first position, not from the previous one. It also
    // counts per axis, as a diagonal of t by t is longer than t.
    const int t = AuroraView::kMouseTolerance;
    // The first position seen is the reference; moves within the tolerance
    // either way leave the saver running.
    const POINT within[] = {{500, 400}, {501, 400}, {500 + t, 400 - t}, {500 - t, 400 + t}, {500, 400}};
    for (POINT p : within) {
        hl::MoveMouse(p.x, p.y);
        hl::RunPending();
        ASSERT_TRUE(IsWindow(view.Hwnd())) << p.x << "," << p.y;
    }
    // One pixel too far on a single axis is enough.
    hl::MoveMouse(500, 400 + t + 1);
    hl::RunPending();
    EXPECT_EQ(view.Hwnd(), nullptr);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(SaverWindowTest, PreviewIgnoresInputButEscape)
{
    AuroraView view(AuroraViewKind::Preview, AuroraSettings{});
    ASSERT_TRUE(view.Create());
    RECT r{};
    GetClientRect(view.Hwnd(), &r);
    EXPECT_EQ(r.right, AuroraView::kPreviewWidth);
    EXPECT_EQ(r.bottom, AuroraView::kPreviewHeight);
    // Mouse positions are screen coordinates, so r now takes the window's place on the screen
    // instead of its client size.
    GetWindowRect(view.Hwnd(), &r);
    hl::MoveMouse(r.left + 5, r.top + 5);
    hl::MoveMouse(r.left + 60, r.top + 60);
    hl::Key('A');
    hl::RunPending();
    ASSERT_TRUE(IsWindow(view.Hwnd()));
    hl::Key(VK_ESCAPE);
    hl::RunPending();
    EXPECT_EQ(view.Hwnd(), nullptr);
    EXPECT_TRUE(QuitPosted());
}

// How many different colours an image holds.
size_t Colours(const platform::Image& image)
{
    return std::set<std::uint32_t>(image.pixels.begin(), image.pixels.end()).size();
}

TEST_F(SaverWindowTest, FramesAreAuroraPicturesThatMove)
{
    AuroraView view(AuroraViewKind::FullScreen, AuroraSettings{});
    ASSERT_TRUE(view.Create());
    hl::RunPending();
    platform::Image first = hl::WindowImage(view.Hwnd());
    ASSERT_EQ(first.width, GetSystemMetrics(SM_CXSCREEN));
    // A blank or flatly filled window would fail here.
    EXPECT_GT(Colours(first), 500u);
    // Green light of the curtains in the upper half; a dark lake below.
    int green = 0;
    for (int y = 0; y < first.height / 2; ++y)
        for (int x = 0; x < first.width; ++x) {
            std::uint32_t p = first.At(x, y);
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Adds 1 for a pixel that is clearly green. For example 0x20A060 has r=32, g=160, b=96
            // and counts, because 160 exceeds 100, 72 and 96.
            green += g > 100 && g > r + 40 && g > b;
        }
    // One percent of the whole image, which is two percent of the upper half that was counted.
    EXPECT_GT(green, first.width * first.height / 100);
    std::uint32_t lake = first.At(first.width / 2, first.height - 2);
    EXPECT_LT((lake >> 8) & 0xFF, 80u);

    // The timer's next frame differs from this one.
    hl::AdvanceClock(1000 / AuroraView::kFramesPerSecond);
    hl::RunPending();
    platform::Image second = hl::WindowImage(view.Hwnd());
    // The loop below indexes both images by the size of the first, so a mismatch has to stop the
    // test.
    ASSERT_EQ(second.pixels.size(), first.pixels.size());
    size_t changed = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i)
        changed += first.pixels[i] != second.pixels[i];
    // More than a twentieth of the pixels must change; a small moving detail would not do.
    EXPECT_GT(changed, first.pixels.size() / 20);
}

TEST_F(SaverWindowTest, SettingsBoxSavesTheChoicesOnOkOnly)
{
    // Clicks the centre of a choice's button; `colours` picks the colour group, otherwise the
    // speed group. The button's rectangle is relative to the window: with the window at 100 and a
    // button from 20 to 60, the click lands at 140.
    auto choose = [](const SettingsBox& box, bool colours, int choice) {
        RECT r{}, button = SettingsBox::ChoiceRect(colours, choice);
        GetWindowRect(box.Hwnd(), &r);
        hl::Click(r.left + (button.left + button.right) / 2, r.top + (button.top + button.bottom) / 2);
        hl::RunPending();
    };
    {
        SettingsBox box(AuroraSettings{});
        ASSERT_TRUE(box.Create());
        choose(box, false, static_cast<int>(AuroraSpeed::Fast));
        choose(box, true, static_cast<int>(AuroraColours::Crimson));
        EXPECT_EQ(box.Settings().speed, AuroraSpeed::Fast);
        EXPECT_EQ(box.Settings().colours, AuroraColours::Crimson);
        // The box already holds the new choices at this point, so Escape must drop them rather
        // than find nothing to save.
        hl::Key(VK_ESCAPE);
        hl::RunPending();
        EXPECT_EQ(box.Hwnd(), nullptr);
        EXPECT_FALSE(box.Saved());
    }
    HKEY key = nullptr;
    // Expects the key itself to be absent, which also rules out that defaults were written. This
    // must come before the second box saves.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Lumen Works\\Aurora", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);

    SettingsBox box(AuroraSettings{});
    ASSERT_TRUE(box.Create());
    choose(box, false, static_cast<int>(AuroraSpeed::Fast));
    choose(box, true, static_cast<int>(AuroraColours::Emerald));
    hl::Key(VK_RETURN);
    hl::RunPending();
    EXPECT_TRUE(box.Saved());
    // Load() is independent of the box, so this checks the way through the registry; the string
    // read below pins the stored form, a name and not a number.
    AuroraSettings saved = AuroraSettings::Load();
    EXPECT_EQ(saved.speed, AuroraSpeed::Fast);
    EXPECT_EQ(saved.colours, AuroraColours::Emerald);
    std::string value;
    ASSERT_TRUE(GetRegString(HKEY_CURRENT_USER, "Software\\Lumen Works\\Aurora", "Speed", value));
    EXPECT_EQ(value, "Fast");

    // A value that names no choice keeps the default.
    ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, "Software\\Lumen Works\\Aurora", "Colours", "Plaid"));
    // Emerald was stored before, so Polar shows that the fallback is the default and not the last
    // good choice.
    EXPECT_EQ(AuroraSettings::Load().colours, AuroraColours::Polar);
}

} // namespace
