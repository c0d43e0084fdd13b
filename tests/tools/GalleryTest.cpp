// The gallery program with the gallery skin: on X11 under Xvfb, driven
// from outside with xdotool, a colour is chosen from the popup menu that
// its button opens and the close button ends the program (skipped without
// Xvfb or xdotool); off screen, it writes its pictures.
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>
#include <test_support/Xvfb.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

using lumo::test::RunCommand;
using lumo::test::ShellQuote;

TEST(Gallery, AColourIsChosenFromThePopupMenuOnX11)
{
    if (!lumo::test::OnPath("Xvfb") || !lumo::test::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed; the gallery is not tested on X11";
    const std::string display = lumo::test::StartXvfb();
    if (display.empty())
        GTEST_SKIP() << "Xvfb did not start; the gallery is not tested on X11";
    lumo::test::CommandResult run;
    std::thread program([&] {
        run = RunCommand(ShellQuote(GALLERY_PATH) + " " + ShellQuote(SKIN_GALLERY_DIR) + " 30");
    });
    // Window points of the 440 x 300 frame: the Menu tab, the Colours
    // button, the second menu item (Teal) and the close button. The first
    // move onto the menu leaves the button; the second one reaches the menu.
    const std::string xdotool = "DISPLAY=" + display + " xdotool";
    // Each press waits until the move before it was handled: a button that
    // holds the mouse lets go of it only then.
    const lumo::test::CommandResult drive = RunCommand(
        xdotool + " search --sync --name '^Skin Gallery$' sleep 0.5 mousemove --window %1 220 38 sleep 0.3 click 1 " +
        "sleep 0.3 mousemove --window %1 44 106 sleep 0.3 click 1 sleep 0.4 mousemove --window %1 70 149 sleep 0.2 " +
        "mousemove --window %1 72 150 sleep 0.3 click 1 sleep 0.4 mousemove --window %1 423 17 sleep 0.3 click 1");
    program.join();
    EXPECT_EQ(drive.exit_code, 0) << drive.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "chosen: Teal\n");
}

TEST(Gallery, WritesThePicturesOfThePagesAPersonDrives)
{
    const std::filesystem::path out = lumo::test::MakeScratchFolder("gallery") / "pictures";
    const lumo::test::CommandResult run =
        RunCommand("LUMO_BACKEND=headless " + ShellQuote(GALLERY_PATH) + " --png " + ShellQuote(SKIN_GALLERY_DIR) +
                   " " + ShellQuote(out.string()));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "gallery-menu.png\ngallery-web.png\ngallery-drawing.png\n");
    for (const char* name : {"gallery-menu.png", "gallery-web.png", "gallery-drawing.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(out / name)) << name;
}

} // namespace
