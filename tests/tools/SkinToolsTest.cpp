// The skins and their tools: the pictures are reproducible from skinart,
// the skin files read cleanly, and skinview lint finds nothing in the
// default and the gallery skin and the right problems in broken copies of
// the default one.
#include "IniTestFiles.h"
#include "SkinLint.h"

#include <platform/gdi_image.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>
#include <ufs/UFSIni.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string. Tests that compare two files therefore check
// a size or that there is content first, or two missing files would count as equal.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole content of the file; binary mode keeps the bytes as they are.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// exit_code stays at -1 when the program did not exit by itself, which no test here accepts.
struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the command through the shell, so it may begin with a variable assignment, as the test of
// show does. Output is kept in a scratch folder of its own and not in the skin folder, whose
// listing the render test compares.
RunResult RunProgram(const std::string& command)
{
    const fs::path scratch = lumo::test::MakeScratchFolder("run");
    const std::string full = command + " >" + (scratch / "out").string() + " 2>" + (scratch / "err").string();
    const int status = std::system(full.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(scratch / "out"), ReadBytes(scratch / "err")};
}

// A copy of the built default skin (with its fonts) to break on purpose.
fs::path CopyOfDefaultSkin()
{
    const fs::path copy = lumo::test::MakeScratchFolder("skin");
    // The target folder exists already, so the recursive copy puts the contents of the skin folder
    // directly into it.
    fs::copy(SKIN_DEFAULT_DIR, copy, fs::copy_options::recursive);
    return copy;
}

// Replaces every occurrence of from (there must be one) in a file of the folder.
void Edit(const fs::path& dir, const std::string& file, const std::string& from, const std::string& to)
{
    std::string text = ReadBytes(dir / file);
    // A failed assertion leaves this function and not the calling test. It catches an edit whose
    // text is no longer in the skin, which would otherwise leave the copy unbroken.
    ASSERT_NE(text.find(from), std::string::npos) << from;
    // The search goes on behind the inserted text. Several replacements begin with the text they
    // replace, such as "wnd_size=137 -1" with a line added, and would be found again without end
    // if it started at the same place.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    WriteBytes(dir / file, text);
}

// Turns findings into the lines that skinview prints, so that a test can compare a whole list at
// once, order included.
std::vector<std::string> Lines(const std::vector<skinview::Finding>& findings)
{
    std::vector<std::string> lines;
    for (const skinview::Finding& finding : findings)
        lines.push_back(finding.Line());
    return lines;
}

using lumo::test::StderrOf;

TEST(SkinArt, ReproducesTheCommittedFaceBitmap)
{
    const fs::path out = lumo::test::MakeScratchFolder("art") / "face.bmp";
    const RunResult run = RunProgram(std::string(SKINART_PATH) + " " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string made = ReadBytes(out);
    const std::string committed = ReadBytes(fs::path(SKIN_SOURCE_DIR) / "face.bmp");
    // The sizes are compared first: a difference here is easier to understand than unequal bytes,
    // and an empty file cannot slip through the exact size required next.
    ASSERT_EQ(made.size(), committed.size());
    // 512 x 128, 24 bits, bottom-up, uncompressed, 40-byte info header.
    ASSERT_EQ(made.size(), 14u + 40u + 512u * 3u * 128u);
    // The file header is 14 bytes long and starts with "BM"; the info header follows at byte 14
    // with its own size, whose low byte is 40.
    EXPECT_EQ(made.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(made[14]), 40);
    // Compared as a truth value, so that a failure prints the advice and not two files of 196662
    // bytes each.
    EXPECT_TRUE(made == committed) << "skins/default/face.bmp is not the output of tools/skinart; run "
                                      "skinart skins/default/face.bmp and commit it";
}

TEST(SkinArt, ReproducesTheCommittedGalleryPictures)
{
    const fs::path out = lumo::test::MakeScratchFolder("gallery-art");
    const RunResult run = RunProgram(std::string(SKINART_PATH) + " --gallery " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // With --gallery the argument is a folder, into which skinart writes both pictures.
    for (const char* name : {"face.bmp", "picture.bmp"}) {
        SCOPED_TRACE(name);
        const std::string made = ReadBytes(out / name);
        // An unreadable picture would be an empty string, and two of those would compare as equal.
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(made == ReadBytes(fs::path(SKIN_GALLERY_SOURCE_DIR) / name))
            << "skins/gallery/" << name << " is not the output of tools/skinart; run skinart --gallery skins/gallery "
            << "and commit it";
    }
}

// Every file of the default skin reads without a diagnostic of the INI
// layer, and the include of resource_icons.INI (other case) succeeds.
TEST(DefaultSkin, FilesReadWithoutDiagnostics)
{
    // UFSIni is given a path in Windows form here, with a backslash before the file name.
    const std::string dir = platform::WindowsPathOf(SKIN_DEFAULT_DIR);
    for (const char* name : {"face.ini", "face_vars.ini", "AttentionBoxMessage.ini", "AttentionBoxMessage_vars.ini",
                             "InfoBoxMessage.ini", "InfoBoxMessage_vars.ini"}) {
        SCOPED_TRACE(name);
        UFSIni ini;
        const std::string path = dir + "\\" + name;
        // The INI layer reports on standard error, so loading without a diagnostic means that
        // nothing was captured.
        EXPECT_EQ(StderrOf([&] { ini.Load(path.c_str()); }), "");
        if (std::string(name) == "face.ini") {
            std::string value;
            EXPECT_TRUE(ini.ReadString("PEN_STYLES", "ps11_color", value, false));
            EXPECT_EQ(value, "1");
            // icon01_size is defined in the included file and not in face.ini, so finding it
            // proves that the include was followed.
            EXPECT_TRUE(ini.ReadString("ICONS", "icon01_size", value, false)) << "the include was not read";
            EXPECT_TRUE(ini.ReadString("COLORS", "c01", value, false));
            // The blank at the end belongs to the value: the reader hands it over without
            // trimming.
            EXPECT_EQ(value, "3 0 ");
        }
    }
    // The two message boxes share one layout, so a change to either file has to be made in both.
    // Their _vars files are not compared.
    EXPECT_EQ(ReadBytes(fs::path(SKIN_DEFAULT_DIR) / "AttentionBoxMessage.ini"),
              ReadBytes(fs::path(SKIN_DEFAULT_DIR) / "InfoBoxMessage.ini"));
}

TEST(SkinLint, ShippedSkinsHaveNoFindings)
{
    for (const char* dir : {SKIN_DEFAULT_DIR, SKIN_GALLERY_DIR}) {
        SCOPED_TRACE(dir);
        std::vector<std::string> lines;
        // Two things are required: that linting itself prints nothing to standard error and,
        // below, that it returns no findings.
        EXPECT_EQ(StderrOf([&] { lines = Lines(skinview::LintSkin(dir)); }), "");
        EXPECT_EQ(lines, std::vector<std::string>{});
    }
}

// One deliberate fault: in a copy of the default skin, from is replaced by to in the named file,
// and the linter must then return exactly the expected lines.
struct BrokenSkin {
    const char* what;
    const char* file;
    // Must occur in the file as it stands. Where a key is common, neighbouring lines are included
    // to pick the right place, as in "text_coll_style=4" followed by the Welcome text.
    const char* from;
    const char* to;
    // The complete list in the order of the linter, so an additional finding fails the test as
    // much as a missing one.
    std::vector<std::string> expected;
};

// One fault can have a consequence. With ta04_halign=Left the table of aligns ends at 3 entries,
// so cs11_align, which uses number 4, is reported too; a dropped group likewise makes
// wnd_group_config02 point past the one group left. The bitmap case is plain arithmetic: 450 + 68
// = 518, beyond the width of 512. A fault in resource_icons.INI is reported under face.ini, which
// includes it.
const BrokenSkin kBrokenSkins[] = {
    {"unknown window type", "face.ini", "wnd_size=137 -1\n", "wnd_size=137 -1\nwnd_type=caption\n",
     {"face.ini: TITLE_CAPTION: wnd_type: unknown window type 'caption'"}},
    {"popup menu items after a gap", "face.ini", "[CORNER_PICTURE]\nwnd_type=static\n",
     "[CORNER_PICTURE]\nwnd_type=popup_menu\nmenu_coll_normal=1\nmenu_coll_focused=2\nmenu_item01=Red\n"
     "menu_item03=Blue\n",
     {"face.ini: CORNER_PICTURE: menu_item03: never read: the items end at menu_item02, which is missing"}},
    {"child template that does not exist", "face.ini", "wnd_childs=BOTTOM_LEFT BOTTOM_FILL BOTTOM_RIGHT",
     "wnd_childs=BOTTOM_LEFT BOTTOM_FILLER BOTTOM_RIGHT",
     {"face.ini: BOTTOM_FILLER: wnd_type: missing required key (is there a template of this name?)"}},
    {"missing text", "face.ini", "text_default_text=Ready to install\n", "",
     {"face.ini: INSTALL_HEADING: text_default_text: missing required key"}},
    {"missing row key", "AttentionBoxMessage.ini", "wnd_min_stretch_height=100\n", "",
     {"AttentionBoxMessage.ini: BOX_CONTENT: wnd_min_stretch_height: missing required key (wnd_stretchable is on)"}},
    {"frame without its size", "InfoBoxMessage.ini", "wnd_rect=0 0 250 150\n", "",
     {"InfoBoxMessage.ini: FRAME_WND: wnd_rect: missing required key"}},
    {"column style outside the table", "face.ini", "text_coll_style=4\ntext_default_text=Welcome",
     "text_coll_style=17\ntext_default_text=Welcome",
     {"face.ini: WELCOME_HEADING: text_coll_style: column style 17 does not exist (16 column styles)"}},
    {"font outside the table", "face.ini", "cs04_font=3", "cs04_font=5",
     {"face.ini: COLLUMN_STYLES: cs04_font: font 5 does not exist (4 fonts)"}},
    {"colour outside the table", "face.ini", "ps03_color=4", "ps03_color=18",
     {"face.ini: PEN_STYLES: ps03_color: colour 18 does not exist (17 colours)"}},
    {"group config outside the groups", "face.ini", "wnd_group02=INSTALL_PAGE\nwnd_group_config01=1\nwnd_group_config02=2",
     "wnd_group02=INSTALL_PAGE\nwnd_group_config01=1\nwnd_group_config02=3",
     {"face.ini: CONTENT_ROW: wnd_group_config02: child group 3 does not exist (2 child groups)"}},
    {"active config outside the configs", "AttentionBoxMessage.ini",
     "wnd_group02=LOG_PAGE\nwnd_group_config01=1\nwnd_group_config02=2\nwnd_group_active_config=1",
     "wnd_group02=LOG_PAGE\nwnd_group_config01=1\nwnd_group_config02=2\nwnd_group_active_config=0",
     {"AttentionBoxMessage.ini: BOX_CONTENT: wnd_group_active_config: group config 0 does not exist (2 group configs)"}},
    {"group member without ident drops the group", "face.ini",
     "[INSTALL_PAGE]\nwnd_type=row_of_static_wnds\nwnd_ident=-1\n", "[INSTALL_PAGE]\nwnd_type=row_of_static_wnds\n",
     {"face.ini: CONTENT_ROW: wnd_group02: template INSTALL_PAGE has no wnd_ident, so group 02 and the groups after it are dropped",
      "face.ini: CONTENT_ROW: wnd_group_config02: child group 2 does not exist (1 child group)"}},
    {"template that contains itself", "face.ini", "text_default_text=Place icon on the desktop\n",
     "text_default_text=Place icon on the desktop\nwnd_childs=INSTALL_BODY\n",
     {"face.ini: DESKTOP_TEXT: wnd_childs: template INSTALL_BODY contains itself (INSTALL_BODY > DESKTOP_ROW > DESKTOP_TEXT > INSTALL_BODY)"}},
    {"face outside the bitmap", "face.ini", "face01_pos=200 64", "face01_pos=450 64",
     {"face.ini: CORNER_PICTURE: face01_pos: rectangle 450 64 68 x 30 lies outside the 512 x 128 face bitmap"}},
    {"active face outside the faces", "face.ini", "face01_transparent=0 0", "face01_transparent=0 0\nface_active=2",
     {"face.ini: TAB_WND: face_active: face 2 does not exist (1 face)"}},
    {"edge-placed child of a row", "face.ini", "[DESKTOP_TEXT]\nwnd_type=static_text\nwnd_pos=0 0",
     "[DESKTOP_TEXT]\nwnd_type=static_text\nwnd_top=0",
     {"face.ini: DESKTOP_ROW: wnd_childs: child DESKTOP_TEXT is placed by edges; children of a row need wnd_pos and wnd_size"}},
    {"entry after a gap", "resource_icons.INI", "icon02_", "icon03_",
     {"face.ini: ICONS: icon03_size: never read: the table ends at entry 02, which is missing"}},
    {"text align in capitals ends the table", "face.ini", "ta04_halign=left", "ta04_halign=Left",
     {"face.ini: TEXT_ALIGNS: ta04_halign: must be left, center or right (lower case); the table ends here",
      "face.ini: COLLUMN_STYLES: cs11_align: text align 4 does not exist (3 text aligns)"}},
    {"buttons without width", "face.ini", "buttons_count=4\nbuttons_distance=0\n",
     "buttons_count=4\nbuttons_distance=-19\n",
     {"face.ini: TITLE_BUTTONS: buttons_distance: -19 plus the first face's width 19 is 0: the engine refuses the window"}},
    {"caption split at its blank", "face.ini", "wnd_title=Aurora Setup,", "wnd_title=Aurora Setup",
     {"face.ini: FRAME_WND: wnd_title: the list has 2 titles and the window shows 1 (the caption \"Aurora\"): the "
      "others are not used (a list without quotes or commas splits at blanks; end one title with a comma, as in "
      "\"wnd_title=Aurora Setup,\")"}},
    {"more captions than buttons", "face.ini", "wnd_title=\"Welcome\" \"Install\"",
     "wnd_title=\"Welcome\" \"Install\" \"Options\"",
     {"face.ini: TAB_STRIP: wnd_title: the list has 3 titles and the window shows 2: the others are not used (a list "
      "without quotes or commas splits at blanks; end one title with a comma, as in \"wnd_title=Aurora Setup,\")"}},
    {"column names split at a blank", "AttentionBoxMessage.ini", "lh_coll_names=\"Message\"",
     "lh_coll_names=Log message",
     {"AttentionBoxMessage.ini: MESSAGE_HEAD: lh_coll_names: the list has 2 column names and the window shows 1: the "
      "others are not used (a list without quotes or commas splits at blanks; end one column name with a comma, as "
      "in \"lh_coll_names=File name,\")"}},
    {"missing bitmap", "face.ini", "face01=face.bmp", "face01=faces.bmp",
     {"face.ini: FACE_BITMAP: face01: bitmap file faces.bmp is not in the skin folder"}},
};

TEST(SkinLint, FindsTheProblemsOfBrokenSkins)
{
    for (const BrokenSkin& broken : kBrokenSkins) {
        SCOPED_TRACE(broken.what);
        // A fresh copy for each case, so that faults do not add up.
        const fs::path dir = CopyOfDefaultSkin();
        Edit(dir, broken.file, broken.from, broken.to);
        std::vector<std::string> lines;
        // The engine may print diagnostics of its own about a broken skin. They are captured to
        // keep the test output readable and then dropped; the findings alone are judged.
        StderrOf([&] { lines = Lines(skinview::LintSkin(dir.string())); });
        EXPECT_EQ(lines, broken.expected);
    }
}

TEST(SkinLint, ReportsMissingFilesAndFolders)
{
    const fs::path dir = CopyOfDefaultSkin();
    fs::remove(dir / "InfoBoxMessage.ini");
    // Two entries of the font table use this one file, so its removal gives two findings.
    fs::remove(dir / "DejaVuSans-Bold.ttf");
    std::vector<std::string> lines;
    StderrOf([&] { lines = Lines(skinview::LintSkin(dir.string())); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "face.ini: FONTS: font02_filename: font file DejaVuSans-Bold.ttf is not in the skin folder",
                         "face.ini: FONTS: font03_filename: font file DejaVuSans-Bold.ttf is not in the skin folder",
                         "InfoBoxMessage.ini: -: -: the file is missing",
                     }));
    // Without a folder there is nothing further to examine: a single finding, with dashes in place
    // of the file, section and key.
    StderrOf([&] { lines = Lines(skinview::LintSkin((dir / "nothing").string())); });
    EXPECT_EQ(lines, std::vector<std::string>{"-: -: -: the skin folder does not exist"});
}

// The bitmap is judged by the engine's own loader: a file cut off in its
// pixel rows is refused, and then no face is measured against it.
TEST(SkinLint, ReportsAFaceBitmapTheEngineCannotLoad)
{
    const fs::path dir = CopyOfDefaultSkin();
    // 54 bytes of headers leave 946 bytes of pixels, less than one row of 512 x 3 = 1536 bytes.
    // The headers stay intact, so the loader has to notice the missing rows.
    fs::resize_file(dir / "face.bmp", 1000);
    std::vector<std::string> lines;
    StderrOf([&] { lines = Lines(skinview::LintSkin(dir.string())); });
    EXPECT_EQ(lines, std::vector<std::string>{"face.ini: FACE_BITMAP: face01: face.bmp cannot be loaded: the engine "
                                              "reads whole, uncompressed, bottom-up bitmaps of 1, 4, 8, 24 or 32 "
                                              "bits per pixel"});
}

// The command line: findings on standard output, exit status 1; a clean
// skin exits 0; bad usage exits 2 with the usage text.
TEST(SkinView, LintCommand)
{
    const fs::path dir = CopyOfDefaultSkin();
    Edit(dir, "face.ini", "cs04_font=3", "cs04_font=5");
    RunResult run = RunProgram(std::string(SKINVIEW_PATH) + " lint " + dir.string());
    EXPECT_EQ(run.exit_code, 1);
    // The same line that the table of broken skins expects from the library, here with the newline
    // added by the program.
    EXPECT_EQ(run.out, "face.ini: COLLUMN_STYLES: cs04_font: font 5 does not exist (4 fonts)\n");

    run = RunProgram(std::string(SKINVIEW_PATH) + " lint " + SKIN_DEFAULT_DIR);
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(run.out, "");

    // Templates that each pass the checks but together make a window tree
    // beyond the engine's limit: the engine's own load has the last word.
    const fs::path large = CopyOfDefaultSkin();
    // 129 groups G with 128 children L each make 129 x 128 = 16512 windows, above the limit of
    // 16384. With 128 groups the leaves alone would just reach the limit.
    std::string groups, leaves;
    for (int i = 0; i < 129; ++i)
        groups += "G ";
    for (int i = 0; i < 128; ++i)
        leaves += "L ";
    // The replacement ends by opening the section CORNER_UNUSED, which takes over the lines that
    // followed wnd_type=static in the original. Without it they would become keys of the template
    // L.
    Edit(large, "face.ini", "[CORNER_PICTURE]\nwnd_type=static\n",
         "[CORNER_PICTURE]\nwnd_type=static_group\nwnd_childs=" + groups + "\n[G]\nwnd_type=static_group\nwnd_childs=" +
             leaves + "\n[L]\nwnd_type=static_group\n[CORNER_UNUSED]\nwnd_type=static\n");
    run = RunProgram(std::string(SKINVIEW_PATH) + " lint " + large.string());
    EXPECT_EQ(run.exit_code, 1);
    // The engine refuses the file as a whole, so the finding has dashes where the section and key
    // would stand.
    EXPECT_EQ(run.out, "face.ini: -: -: the skin engine cannot load it: WND template L would make the window tree "
                       "larger than 16384 windows\n");

    run = RunProgram(std::string(SKINVIEW_PATH) + " paint " + SKIN_DEFAULT_DIR);
    EXPECT_EQ(run.exit_code, 2);
    // A usage error goes to standard error, the help that was asked for to standard output.
    EXPECT_NE(run.err.find("unknown command 'paint'"), std::string::npos);
    EXPECT_NE(run.err.find("usage: skinview lint SKIN_DIR"), std::string::npos);

    run = RunProgram(std::string(SKINVIEW_PATH) + " --help");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.out.find("skinview render SKIN_DIR OUT_DIR"), std::string::npos);
}

// render builds the default skin with the engine and writes the frame, its
// two tabs, its buttons hovered and pressed, the switch off, and the message
// box with its pages and its log scrolled. The frame picture shows the
// laid-out window (340 x 181 with a 12-pixel margin of desktop) cut to its
// rounded region.
TEST(SkinView, RenderCommand)
{
    // The folder shots is not created here, so render has to make it.
    const fs::path out = lumo::test::MakeScratchFolder("render") / "shots";
    const fs::path skin = CopyOfDefaultSkin();
    // Collects the paths of everything below the skin folder. They are sorted because a directory
    // iterator gives no particular order, and two listings would otherwise differ without a
    // change.
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(skin))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    const RunResult run = RunProgram(std::string(SKINVIEW_PATH) + " render " + skin.string() + " " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(listing(), before) << "render writes nothing into the skin folder";
    // render prints the name of each picture on a line of its own, in a fixed order that is part
    // of what is checked. The numbers count buttons and tabs from 1.
    EXPECT_EQ(run.out, "frame.png\n"
                       "frame-hover-TITLE_BUTTONS-1.png\nframe-pressed-TITLE_BUTTONS-1.png\n"
                       "frame-hover-TITLE_BUTTONS-2.png\nframe-pressed-TITLE_BUTTONS-2.png\n"
                       "frame-hover-TITLE_BUTTONS-3.png\nframe-pressed-TITLE_BUTTONS-3.png\n"
                       "frame-hover-TITLE_BUTTONS-4.png\nframe-pressed-TITLE_BUTTONS-4.png\n"
                       "frame-hover-TAB_STRIP-1.png\nframe-hover-TAB_STRIP-2.png\n"
                       "frame-tab-TAB_STRIP-1.png\nframe-tab-TAB_STRIP-2.png\n"
                       "frame-hover-INSTALL_BUTTON.png\nframe-pressed-INSTALL_BUTTON.png\n"
                       "frame-off-DESKTOP_SWITCH.png\n"
                       "face-bitmap.png\n"
                       "box.png\nbox-hover-BOX_CLOSE.png\nbox-pressed-BOX_CLOSE.png\n"
                       "box-hover-BOX_TAB_STRIP-1.png\nbox-hover-BOX_TAB_STRIP-2.png\n"
                       "box-hover-BOX_OK.png\nbox-pressed-BOX_OK.png\n"
                       "box-tab-BOX_TAB_STRIP-1.png\nbox-tab-BOX_TAB_STRIP-2.png\nbox-scrolled-LOG_ROWS.png\n");

    platform::Image frame;
    ASSERT_TRUE(platform::ReadPng((out / "frame.png").string(), frame));
    // The margin of 12 pixels lies on both sides, so 24 is added to the width and to the height:
    // 364 x 205.
    ASSERT_EQ(frame.width, 340 + 24);
    ASSERT_EQ(frame.height, 181 + 24);
    // The first pixel lies in the margin, so it serves as the desktop colour for the comparisons
    // below.
    const std::uint32_t desktop = frame.At(0, 0);
    EXPECT_EQ(frame.At(12, 12), desktop) << "the rounded corner is cut away";
    // In the window's top row the pixels 0 to 3 are cut away and pixel 4 is the first that shows,
    // which fixes the shape of the rounding exactly.
    EXPECT_EQ(frame.At(12 + 3, 12), desktop);
    EXPECT_NE(frame.At(12 + 4, 12), desktop);
    // The window's last pixel is (339, 180), in the opposite corner, which is rounded as well.
    EXPECT_EQ(frame.At(12 + 339, 12 + 180), desktop);
    // Content band background between the border and the page: the panel.
    EXPECT_EQ(frame.At(12 + 8, 12 + 100), 0xFAFBFEu);

    // The bitmap picture: each pixel 2 x 2; colour 01 is the sample (3, 0).
    platform::Image bitmap;
    ASSERT_TRUE(platform::ReadPng((out / "face-bitmap.png").string(), bitmap));
    // Twice the 512 x 128 of the face bitmap.
    ASSERT_EQ(bitmap.width, 1024);
    ASSERT_EQ(bitmap.height, 256);
    // Pixel (3, 0) of the bitmap covers x 6 to 7 and y 0 to 1 in the enlarged picture; the two
    // checks take opposite corners of that square.
    EXPECT_EQ(bitmap.At(6, 0), 0x21263Du);
    EXPECT_EQ(bitmap.At(7, 1), 0x21263Du);

    platform::Image box;
    ASSERT_TRUE(platform::ReadPng((out / "box.png").string(), box));
    // The box is 250 x 198 pixels, with the same margin of 12 on every side.
    EXPECT_EQ(box.width, 250 + 24);
    EXPECT_EQ(box.height, 198 + 24);
    // The two pages of the main window differ; a hovered and a pressed
    // button differ from the window as it opens and from each other.
    platform::Image welcome, install, hover, pressed;
    ASSERT_TRUE(platform::ReadPng((out / "frame-tab-TAB_STRIP-1.png").string(), welcome));
    ASSERT_TRUE(platform::ReadPng((out / "frame-tab-TAB_STRIP-2.png").string(), install));
    ASSERT_TRUE(platform::ReadPng((out / "frame-hover-TITLE_BUTTONS-4.png").string(), hover));
    ASSERT_TRUE(platform::ReadPng((out / "frame-pressed-TITLE_BUTTONS-4.png").string(), pressed));
    // The window opens on its first tab, so selecting that tab must give the very same picture.
    // This also shows that drawing the window again after the hover and press pictures leaves no
    // trace of them.
    EXPECT_TRUE(welcome == frame);
    EXPECT_FALSE(welcome == install);
    EXPECT_FALSE(hover == frame);
    EXPECT_FALSE(hover == pressed);

    // The skin folder does not exist. The output folder does by now, so the error can only be
    // about the skin.
    const RunResult missing = RunProgram(std::string(SKINVIEW_PATH) + " render " + (out / "none").string() + " " +
                                         out.string());
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err, "skinview: " + (out / "none").string() + ": No such file or directory\n");
}

// show without a display a person sees fails instead of showing the skin
// to nobody.
TEST(SkinView, ShowNeedsADisplay)
{
    // The assignment in front applies to this one command, so the environment of the test program
    // and of later tests stays unchanged.
    const RunResult run =
        RunProgram("LUMO_BACKEND=headless " + std::string(SKINVIEW_PATH) + " show " + SKIN_DEFAULT_DIR + " 1");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("skinview: show needs a display"), std::string::npos) << run.err;
}

} // namespace
