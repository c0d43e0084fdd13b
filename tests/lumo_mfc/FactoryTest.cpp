// Window templates and the factory: idents, faces and flags of the common
// keys, child groups and switching configs, window regions, and the chains
// of report lines that failures leave in the log.
#include "EngineTestSupport.h"

#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CLumoStaticWnd.h>
#include <lumo_mfc/CLumoWndTypes.h>
#include <platform/user_headless.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

using lumo::test::SkinFolder;

// Copies the child pointers so that a test can index them and still compare them after the
// window's own list has changed. The copy does not keep the windows alive.
std::vector<CLumoWnd*> Children(CLumoWnd* wnd)
{
    std::vector<CLumoWnd*> out;
    for (CLumoWnd* child : wnd->m_childs)
        out.push_back(child);
    return out;
}

// Builds window trees straight from ini text, without loading a skin. The holder window serves
// only to call the factory; the tree it returns belongs to the test.
class TemplateTest : public ::testing::Test {
protected:
    SkinFolder folder{"templates"};
    CLumoIni ini;
    CLumoWnd holder;

    // Writes the same file each time and loads it again, so tests that loop over cases can reuse
    // section names. It has to run before Build, which reads from ini.
    void Use(const std::string& text)
    {
        folder.Put("t.ini", text);
        ini.Load(folder.Path("t.ini").c_str());
    }
    std::unique_ptr<CLumoWnd> Build(const char* name) { return holder.CreateCoreFromTemplate(&ini, name); }
};

// Both wnd_ident=-1 and a template without the key get an automatic ident, and these count
// downwards. The children are built first, so the two A windows take first and first - 1, B keeps
// its 7, and ROOT takes first - 2.
TEST_F(TemplateTest, ChildrenTakeAutomaticIdentsBeforeTheirParent)
{
    Use("[ROOT]\nwnd_type=Static_Group\nwnd_childs=A B A\n"
        "[A]\nwnd_type=STATIC\nwnd_pos=0 0\nwnd_size=1 1\nwnd_ident=-1\n"
        "[B]\nwnd_type=static\nwnd_pos=0 0\nwnd_size=1 1\nwnd_ident=7\n");
    auto root = Build("ROOT");
    auto kids = Children(root.get());
    ASSERT_EQ(kids.size(), 3u);
    const int first = kids[0]->m_nIdent;
    // Only the order of automatic idents is fixed here, not their start; -1 itself is the request
    // for one, so the values handed out lie below it.
    EXPECT_LT(first, -1);
    EXPECT_EQ(kids[1]->m_nIdent, 7);
    EXPECT_EQ(kids[2]->m_nIdent, first - 1); // the same template twice: two windows
    EXPECT_NE(kids[0], kids[2]);
    EXPECT_EQ(root->m_nIdent, first - 2);
    EXPECT_EQ(root->m_nType, LUMO_STATIC_GROUP);
    EXPECT_EQ(kids[0]->m_nType, LUMO_STATIC);
    EXPECT_EQ(kids[0]->m_pOwner, root.get());
    EXPECT_EQ(root->FindByIdent(7), kids[1]);
    EXPECT_EQ(root->GetChild(2), kids[2]);
    EXPECT_EQ(root->GetChild(3), nullptr);
}

// Five faces come together from two sources: face01 and face02 as listed, then three generated by
// faces_count. face_active counts from 1 while m_nActiveFace counts from 0, so 2 becomes index 1,
// whose width is 3.
TEST_F(TemplateTest, FacesTitlesAndFlags)
{
    Use("[W]\nwnd_type=static\nwnd_pos=0 0\nwnd_size=9 9\nface01_size=2 2\nface01_pos=0 0\n"
        "face02_size=3 3\nface02_pos=5 5\nface04_size=1 1\nface04_pos=1 1\nface_active=2\n"
        "faces_count=3\nfaces_size=4 5\nfaces_start=10 20\nfaces_shift=4 0\n"
        "wnd_title=\"One\" \"Two, three\"\nwnd_tabstop=1\nwnd_reparent=0\nwnd_auto_child_reposition=2\n"
        "[NOFACE]\nwnd_type=static\nwnd_pos=0 0\nwnd_size=9 9\nface_active=2\n");
    auto w = Build("W");
    ASSERT_EQ(w->m_faces.size(), 5u); // face03 is missing: face04 is never read
    EXPECT_EQ(w->m_nActiveFace, 1);
    SIZE size{};
    ASSERT_TRUE(w->GetFaceSize(size));
    EXPECT_EQ(size.cx, 3);
    // Index 4 is the third generated face, shifted twice from faces_start: left = 10 + 2 * 4 = 18,
    // bottom = 20 + 5 = 25. The target has the size from faces_size, so its right edge is 4.
    const CLumoFace& generated = *w->m_faces[4];
    EXPECT_EQ(generated.rcSource.left, 18);
    EXPECT_EQ(generated.rcSource.bottom, 25);
    EXPECT_EQ(generated.rcTarget.right, 4);
    ASSERT_TRUE(w->m_pTitles);
    EXPECT_EQ(w->m_pTitles->GetSize(), 2);
    EXPECT_STREQ((*w->m_pTitles)[1], "Two, three");
    EXPECT_TRUE(w->m_dwFlags & LUMO_WF_TABSTOP);
    EXPECT_FALSE(w->m_dwFlags & LUMO_WF_REPARENT);
    EXPECT_TRUE(w->m_dwFlags & LUMO_WF_AUTOCHILDPOS);
    auto none = Build("NOFACE");
    // An active face is asked for but the template has none, so the index falls back to -1 and
    // GetFaceSize reports failure instead of a size.
    EXPECT_EQ(none->m_nActiveFace, -1);
    EXPECT_FALSE(none->GetFaceSize(size));
}

// Groups and configs are numbered from 1 in the template and from 0 in the window. Config 2 lists
// the groups as "2 1", so G2A is built ahead of G1A and G1B.
TEST_F(TemplateTest, ChildGroupsBuildTheActiveConfigInOrder)
{
    Use("[ROW]\nwnd_type=static_group\nwnd_group01=G1A G1B\nwnd_group02=G2A\nwnd_group03=NOIDENT\n"
        "wnd_group04=G2A\nwnd_group_config01=1\nwnd_group_config02=2 1\nwnd_group_active_config=2\n"
        "[G1A]\nwnd_type=static_group\nwnd_ident=-1\n[G1B]\nwnd_type=static_group\nwnd_ident=11\n"
        "[G2A]\nwnd_type=static_group\nwnd_ident=12\n[NOIDENT]\nwnd_type=static_group\n");
    auto row = Build("ROW");
    // A group with a template without wnd_ident ends the groups.
    EXPECT_EQ(row->m_groups.size(), 2u);
    // wnd_group_active_config=2 is stored as index 1.
    EXPECT_EQ(row->m_nActiveConfig, 1);
    auto kids = Children(row.get());
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->GetTemplateName(), "G2A");
    EXPECT_EQ(kids[1]->GetTemplateName(), "G1A");
    EXPECT_EQ(kids[2]->GetTemplateName(), "G1B");
    EXPECT_LT(row->m_groups[0][0].nIdent, -1);
    EXPECT_NE(kids[1]->m_nIdent, row->m_groups[0][0].nIdent); // two automatic idents
}

// One CELL and two duplicates make three windows. Each copy takes the next ident from 700 on and a
// face source 16 pixels further right, so the sources start at 0, 16 and 32.
TEST_F(TemplateTest, RowOfWindowsDuplicatesItsTemplateAlongAStrip)
{
    Use("[STRIP]\nwnd_type=row_of_wnds\nwnd_top=0\nwnd_left=10\nwnd_right=-11\nwnd_bottom=-1\n"
        "wnd_childs=CELL\nrow_coll_distance=2\nrow_child_ident_start=700\nrow_num_of_duplicated_childs=2\n"
        "row_face_shift=16 0\n"
        "[CELL]\nwnd_type=static\nwnd_pos=0 0\nwnd_size=-1 5\nface01_size=16 16\nface01_pos=0 32\n");
    auto strip = Build("STRIP");
    auto kids = Children(strip.get());
    ASSERT_EQ(kids.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(kids[static_cast<size_t>(k)]->m_nIdent, 700 + k);
        EXPECT_EQ(kids[static_cast<size_t>(k)]->m_faces[0]->rcSource.left, 16 * k);
    }
    // 100 - 20 pixels of row, two gaps of 2: three weighted cells of 25.33.
    ASSERT_TRUE(strip->Reposition(RECT{0, 0, 100, 30}));
    // Negative edges count from the far side, so the strip runs from 10 to 90. The first cell ends
    // at 35.33 and the second starts at 37.33, expected as 35 and 37. The last edge is expected as
    // 89, one below the exact 90.
    EXPECT_EQ(kids[0]->m_rect.left, 10);
    EXPECT_EQ(kids[0]->m_rect.right, 35);
    EXPECT_EQ(kids[1]->m_rect.left, 37);
    EXPECT_EQ(kids[2]->m_rect.right, 89);
    EXPECT_EQ(kids[2]->m_rect.bottom, 30);
}

// One broken LEAF template with the log text it must produce. The lines are searched for in
// sequence, so a caller that appears several times in the chain is listed several times.
struct FailureCase {
    const char* what;
    const char* templates;
    std::vector<const char*> lines; // expected, in log order
};

// wnd_align and wnd_valign: the first listed word found anywhere in the
// value (with case) wins; a value without one keeps left / top.
TEST_F(TemplateTest, AlignmentWordsAreFoundInsideTheValue)
{
    // The order of the known words decides, not their order in the value: "center left" gives left
    // and "mid bottom" gives bottom. "centered" and "middle" match because they contain center and
    // mid, while "Right" matches nothing and falls back to left.
    struct Case {
        const char* keys;
        int halign, valign;
    } cases[] = {
        {"", LUMO_ALIGN_LEFT, LUMO_ALIGN_TOP},
        {"wnd_align=centered\nwnd_valign=middle\n", LUMO_ALIGN_CENTER, LUMO_ALIGN_MID},
        {"wnd_align=right\nwnd_valign=bottom\n", LUMO_ALIGN_RIGHT, LUMO_ALIGN_BOTTOM},
        {"wnd_align=center left\nwnd_valign=mid bottom\n", LUMO_ALIGN_LEFT, LUMO_ALIGN_BOTTOM},
        {"wnd_align=Right\nwnd_valign=Bottom\n", LUMO_ALIGN_LEFT, LUMO_ALIGN_TOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Use(std::string("[T]\nwnd_type=static\nwnd_pos=1 2\nwnd_size=3 4\n") + c.keys);
        auto wnd = Build("T");
        // The two alignment fields are read through CLumoStaticWnd, so the cast must succeed
        // before they are used.
        auto* placed = dynamic_cast<CLumoStaticWnd*>(wnd.get());
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->m_nLeftOrHAlign, c.halign);
        EXPECT_EQ(placed->m_nTopOrVAlign, c.valign);
    }
}

// The fault sits two levels below ROOT, so the exception passes through the builders of LEAF, MID
// and ROOT and each level adds its lines to the log. The test checks both that Build throws and
// that those lines appear from the inside out.
TEST_F(TemplateTest, FailuresLeaveTheWholePathInTheLog)
{
    // Shared by the cases, which supply LEAF. The case with a template inside itself closes the
    // ring MID, LEAF, X, MID, which would never end if the factory did not compare a template with
    // those it is already building.
    const char* const kRoot = "[ROOT]\nwnd_type=static_group\nwnd_childs=MID\n"
                              "[MID]\nwnd_type=static_group\nwnd_childs=LEAF\n";
    const FailureCase cases[] = {
        {"no wnd_type", "[LEAF]\nwnd_pos=0 0\n",
         {"Reading of property of window named LEAF from template failed => No wnd_type specified or bad wnd name",
          "CLumoWnd::CreateCoreFromTemplate", "CLumoWnd::CreateFromTemplate", "CLumoWnd::CreateCoreFromTemplate",
          "CLumoWnd::CreateFromTemplate", "CLumoWnd::CreateCoreFromTemplate"}},
        {"unknown type", "[LEAF]\nwnd_type=bogus\n",
         {"Window named LEAF has the type bogus, which no window can be built of", "CLumoWnd::CreateCoreFromTemplate"}},
        {"frame as a child", "[LEAF]\nwnd_type=Frame\n",
         {"Window named LEAF has the type Frame, which no window can be built of"}},
        {"type of later work", "[LEAF]\nwnd_type=webthing\n", {"which no window can be built of"}},
        {"static without position", "[LEAF]\nwnd_type=static\n",
         {"Creation of window LEAF from template failed", "CLumoWnd::CreateCoreFromTemplate",
          "CLumoWnd::CreateFromTemplate"}},
        {"row without its heights", "[LEAF]\nwnd_type=row\nwnd_stretchable=0\nwnd_mini_height=3\n",
         {"Creation of window LEAF from template failed"}},
        {"template inside itself", "[LEAF]\nwnd_type=static_group\nwnd_childs=X\n[X]\nwnd_type=static_group\nwnd_childs=MID\n",
         {"Window named MID contains itself among its children", "CLumoWnd::CreateCoreFromTemplate"}},
        {"no group configs", "[LEAF]\nwnd_type=static_group\nwnd_group01=Y\n[Y]\nwnd_type=static_group\nwnd_ident=3\n",
         {"Missing child group configs in WND template LEAF", "CLumoWnd::CreateFromTemplate"}},
        {"no active config", "[LEAF]\nwnd_type=static_group\nwnd_group01=Y\nwnd_group_config01=1\n[Y]\nwnd_type=static_group\nwnd_ident=3\n",
         {"Creation of window LEAF from template failed"}},
        {"config names a missing group",
         "[LEAF]\nwnd_type=static_group\nwnd_group01=Y\nwnd_group_config01=1 2\nwnd_group_active_config=1\n"
         "[Y]\nwnd_type=static_group\nwnd_ident=3\n",
         {"Group config 1 of WND template LEAF names no child group (2)", "CLumoWnd::CreateFromTemplate"}},
        {"active config outside",
         "[LEAF]\nwnd_type=static_group\nwnd_group01=Y\nwnd_group_config01=1\nwnd_group_active_config=2\n"
         "[Y]\nwnd_type=static_group\nwnd_ident=3\n",
         {"Active group config 2 of WND template LEAF does not exist"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case and before the build, so the text searched below comes from
        // this case's failure.
        lumo::test::ScopedCurrentLog log;
        Use(std::string(kRoot) + c.templates);
        EXPECT_THROW(Build("ROOT"), Exception);
        const std::string all = lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
        size_t at = 0;
        for (const char* line : c.lines) {
            const size_t found = all.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\nlog:\n" << all;
            // The next search starts past this match. A line listed three times therefore needs
            // three separate occurrences, and a line that appears only earlier in the log does not
            // count.
            at = found + 1;
        }
        EXPECT_NE(all.find("<EXTERNAL>"), std::string::npos);
    }
}

// Type names are compared without case but in full, so a trailing space is enough to miss. Both
// forms of Find return null for something unknown, including the count constant used as a code.
TEST(TypeTable, NamesAndCodes)
{
    EXPECT_EQ(CLumoWndTypes::Find("Row_Of_Wnds")->code, LUMO_ROW_OF_WNDS);
    EXPECT_EQ(CLumoWndTypes::Find("direct3d")->code, LUMO_DIRECT3D);
    EXPECT_EQ(CLumoWndTypes::Find("static "), nullptr); // whole name only
    EXPECT_EQ(CLumoWndTypes::Find(LUMO_TYPE_COUNT), nullptr);
    EXPECT_STREQ(CLumoWndTypes::Find(LUMO_TABSTOP)->name, "tabstop");
    // The factory builds every type but the frame.
    for (const CLumoWndType& type : CLumoWndTypes::All()) {
        // The frame has a table entry but no builder, which is also why a template with
        // wnd_type=Frame is refused as a child.
        if (type.code == LUMO_FRAME)
            continue;
        ASSERT_TRUE(type.IsBuilt()) << type.name;
        // Checks that the class made for an entry reports the same code as the entry, so a builder
        // attached to the wrong row fails here.
        EXPECT_EQ(CLumoWndTypes::Make(type)->m_nType, type.code);
    }
    EXPECT_FALSE(CLumoWndTypes::Find(LUMO_FRAME)->IsBuilt());
}

// What no skin needs is refused with a line naming the template and what
// is too much, before memory is taken for it: a chain of templates deeper
// than 64, more than 4096 children, a tree of more than 16384 windows,
// coordinates and counts outside their ranges, a frame larger than 16384
// pixels a side.
TEST_F(TemplateTest, LimitsRefuseWhatNoSkinNeeds)
{
    std::string deep = "[ROOT]\nwnd_type=static_group\nwnd_childs=D0\n";
    // ROOT is the first template of the chain and D0 the second, so D63 is the 65th and the first
    // one past the limit of 64. The chain runs on to D70, which shows that reading stops at the
    // limit and not at the end.
    for (int i = 0; i < 70; ++i)
        deep += "[D" + std::to_string(i) + "]\nwnd_type=static_group\nwnd_childs=D" + std::to_string(i + 1) + "\n";
    deep += "[D70]\nwnd_type=static_group\n";
    std::string wide = "[ROOT]\nwnd_type=static_group\nwnd_childs=";
    // One more than the 4096 children a list may name.
    for (int i = 0; i < 4097; ++i)
        wide += "L ";
    wide += "\n[L]\nwnd_type=static_group\n";
    // 128 groups of 128 windows: each list is allowed, the tree is not.
    std::string large = "[ROOT]\nwnd_type=static_group\nwnd_childs=";
    // 129 groups, each with 128 children, make 129 * 129 + 1 = 16642 windows, above the limit of
    // 16384, while both lists stay far below 4096 names.
    for (int i = 0; i < 129; ++i)
        large += "G ";
    large += "\n[G]\nwnd_type=static_group\nwnd_childs=";
    for (int i = 0; i < 128; ++i)
        large += "L ";
    large += "\n[L]\nwnd_type=static_group\n";
    // The position and edge cases use the ends of the int range, where a sum such as position plus
    // size would overflow if the check came after it. Each expected line names the value, the key
    // and the template.
    const struct {
        const char* what;
        std::string templates;
        const char* line;
    } cases[] = {
        {"deep", deep, "WND template D63 lies 65 templates deep; at most 64 are read"},
        {"wide", wide, "WND template ROOT names 4097 children; at most 4096 are built"},
        {"large", large, "would make the window tree larger than 16384 windows"},
        {"position", "[ROOT]\nwnd_type=static\nwnd_pos=0 2147483647\nwnd_size=1 1\n",
         "Value 2147483647 of wnd_pos in WND template ROOT is outside -16384 to 16384"},
        {"edge", "[ROOT]\nwnd_type=stretch\nwnd_top=-2147483648\n",
         "Value -2147483648 of wnd_top in WND template ROOT is outside -16384 to 16384"},
        {"faces", "[ROOT]\nwnd_type=static_anim\nwnd_pos=0 0\nwnd_size=1 1\nanim_latency=10\nfaces_count=100000\n"
                  "faces_size=1 1\nfaces_start=0 0\nfaces_shift=1 0\n",
         "Value 100000 of faces_count in WND template ROOT is outside 0 to 4096"},
        {"copies", "[ROOT]\nwnd_type=row_of_wnds\nrow_coll_distance=0\nrow_child_ident_start=1\n"
                   "row_num_of_duplicated_childs=1000000\nwnd_childs=L\n[L]\nwnd_type=static_group\n",
         "Value 1000000 of row_num_of_duplicated_childs in WND template ROOT is outside 0 to 4096"},
        {"buttons", "[ROOT]\nwnd_type=buttons\nwnd_pos=0 0\nwnd_size=1 1\nbuttons_count=99999\nbuttons_distance=0\n"
                    "buttons_face_distance=0 0\nface01_size=1 1\nface01_pos=0 0\n",
         "Value 99999 of buttons_count in WND template ROOT is outside 0 to 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lumo::test::ScopedCurrentLog log;
        Use(c.templates);
        EXPECT_THROW(Build("ROOT"), Exception);
        const std::string all = lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
        // Only the start of the log is printed on failure, to keep the message readable.
        EXPECT_NE(all.find(c.line), std::string::npos) << all.substr(0, 2000);
    }
}

// A skin that cannot load says why in the log: the file, the place and the
// problem.
TEST(FrameLimits, SkinsThatCannotLoadNameTheirFault)
{
    // Each case starts from a skin that loads and damages one thing in it, so the expected line
    // can only come from that damage. loads tells whether LoadSkin should still succeed.
    const struct {
        const char* what;
        std::function<void(lumo::test::SkinFolder&)> damage;
        const char* line;
        bool loads = false; // a warning only
    } cases[] = {
        {"frame larger than any skin needs",
         [](lumo::test::SkinFolder& folder) {
             std::ifstream in(folder.Host("face.ini"));
             std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
             // Both edges lie within the allowed -16384 to 16384, but the width is 16000 + 16000 =
             // 32000, so it is the check of the frame's size that must answer. The replaced text
             // is 20 characters long; if WriteMiniSkin stopped writing it, find would give npos
             // and replace would throw.
             text.replace(text.find("wnd_rect=0 0 200 100"), 20, "wnd_rect=-16000 0 16000 100");
             folder.Put("face.ini", text);
         },
         "wnd_rect of WND template FRAME_WND is not a frame of 0 to 16384 pixels a side"},
        {"face bitmap without planes",
         [](lumo::test::SkinFolder& folder) {
             std::string bmp = lumo::test::MakeBmp(4, 4, 24, [](int, int) { return DWORD(0); });
             // The planes field follows the 14-byte file header and three 4-byte fields, at 14 +
             // 12 = 26. The length is passed to std::string because a plain "\0\0" would end at
             // its first zero and insert nothing.
             bmp.replace(26, 2, std::string("\0\0", 2));
             folder.Put("face.bmp", bmp);
         },
         "face.bmp cannot be loaded: its header gives 0 colour planes, not 1"},
        {"font file that is no font",
         [](lumo::test::SkinFolder& folder) {
             folder.Put("bad.ttf", "not a font at all");
             std::ifstream in(folder.Host("face.ini"));
             std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
             // The mini skin ends with a line break, so the appended FONTS section starts on its
             // own line. An unusable font file is only reported, and the skin still loads.
             folder.Put("face.ini", text + "[FONTS]\nfont01_name=Lumo No Such Face\nfont01_filename=bad.ttf\n"
                                           "font01_size=10\nfont01_bold=0\nfont01_italic=0\nfont01_swiss=1\n");
         },
         "font01_filename of FONTS: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lumo::test::SkinFolder folder("refused");
        // Every case loads a skin named face with the same file names, so the process-wide tables
        // are emptied before and after it to keep one case's resources out of the next.
        lumo::test::ResetEngine();
        lumo::test::WriteMiniSkin(folder, "", "", "");
        // Runs after WriteMiniSkin, since the callbacks edit or replace the files it wrote, and
        // before LoadSkin reads them.
        c.damage(folder);
        lumo::test::ScopedCurrentLog log;
        CLumoFrameWnd frame;
        EXPECT_EQ(frame.LoadSkin("face"), c.loads);
        const std::string all =
            lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
        EXPECT_NE(all.find(c.line), std::string::npos) << all;
        lumo::test::ResetEngine();
    }
}

// Reads through key entries: defaults, needs with their conditions, ranges
// and words.
TEST_F(TemplateTest, KeyEntriesDecideDefaultsNeedsRangesAndWords)
{
    // zero and set exist to serve as conditions for the entries below: a condition key that is
    // present with the value 0 counts as not set.
    Use("[T]\ncount=70\nzero=0\nset=1\nalign=top right\nexact=Right\n");
    constexpr CLumoKey kCount{.name = "count", .kind = LumoKeyKind::Int, .min = 0, .max = 64};
    constexpr CLumoKey kAbsent{.name = "absent", .kind = LumoKeyKind::Int, .def = -1};
    constexpr CLumoKey kIfZero{.name = "a", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::RequiredIfSet,
                               .condition = "zero"};
    constexpr CLumoKey kIfSet{.name = "b", .kind = LumoKeyKind::Int, .need = LumoKeyNeed::RequiredIfSet,
                              .condition = "set"};
    constexpr CLumoKey kAlign{.name = "align", .kind = LumoKeyKind::Word, .words = "left|right|center"};
    constexpr CLumoKey kExact{.name = "exact", .kind = LumoKeyKind::Word, .words = "right|center", .exact_words = true};

    const CLumoTemplate t(&ini, "T");
    // Starts at a value that is neither the default nor in the template, so the check for -1 shows
    // that Int writes the default even though it returns false.
    int value = 5;
    EXPECT_FALSE(t.Int(kAbsent, value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(t.Complete());
    EXPECT_FALSE(t.Int(kIfZero, value)); // not needed: the condition is 0
    EXPECT_TRUE(t.Complete());
    // A needed key that is absent does not throw; it makes Int return false and turns Complete()
    // false. The checks that expect Complete() to be true come before this one because they share
    // the same template object.
    EXPECT_FALSE(t.Int(kIfSet, value));
    EXPECT_FALSE(t.Complete());
    // Word returns the position in the word list, counted from 0: "top right" contains right, the
    // second of left|right|center, so 1. No match gives -1.
    EXPECT_EQ(t.Word(kAlign), 1);  // found inside the value
    EXPECT_EQ(t.Word(kExact), -1); // exact words compare with case
    lumo::test::ScopedCurrentLog log;
    // Unlike an absent key, a value outside the range throws at once: 70 is above the maximum of
    // 64.
    EXPECT_THROW(t.Int(kCount, value), Exception);
    const std::string all = lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
    EXPECT_NE(all.find("Value 70 of count in WND template T is outside 0 to 64"), std::string::npos) << all;
}

// The guide for skin authors names every key of every window type's table
// (numbered keys by their first number), so that a key added to a table
// without its documentation fails here.
TEST(TypeTable, EveryKeyIsDocumented)
{
    // Read from the source tree, so the test needs the sources at the path fixed when it was
    // built.
    std::ifstream file(std::string(LUMO_SOURCE_DIR) + "/docs/skins.md");
    ASSERT_TRUE(file) << "docs/skins.md";
    const std::string guide{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const CLumoWndType& type : CLumoWndTypes::All())
        for (const CLumoKey* key : type.keys->All())
            EXPECT_NE(guide.find("`" + key->NameOf(1)), std::string::npos) << type.name << ": " << key->name;
}

// A frame that records every notification: code and ident.
class RecordingFrame : public CLumoFrameWnd {
public:
    std::vector<std::pair<UINT, int>> calls;
    // Records before passing the call on, so the list keeps the order of arrival even if handling
    // one notification raises another. The ident is taken from m_nLastIdent, as it stands on
    // entry.
    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        calls.emplace_back(code, m_nLastIdent);
        return CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
    }
};

// Runs a whole frame with real window handles on the headless platform. The frame is held by
// pointer so that TearDown can destroy it at a chosen moment instead of with the fixture.
class FrameTreeTest : public ::testing::Test {
protected:
    SkinFolder folder{"tree"};
    std::unique_ptr<RecordingFrame> frame = std::make_unique<RecordingFrame>();

    void SetUp() override { lumo::test::ResetEngine(); }
    void TearDown() override
    {
        // The frame goes first, then the messages still pending are run, and the resource tables
        // are emptied last, when no frame of this test is left to use them.
        frame.reset();
        platform::headless::RunPending();
        lumo::test::ResetEngine();
    }
};

// KEEP has a fixed ident and belongs to both groups, so a switch carries the same window over.
// AUTO has an automatic ident, so it is dropped and later built afresh, and what was changed in it
// is lost.
TEST_F(FrameTreeTest, SwitchingConfigsRebuildsAutomaticMembersAndKeepsExplicitOnes)
{
    lumo::test::WriteMiniSkin(folder, "ROW",
                              "[ROW]\nwnd_type=static_group\nwnd_ident=5\nwnd_group01=AUTO KEEP\nwnd_group02=KEEP OTHER\n"
                              "wnd_group_config01=1\nwnd_group_config02=2\nwnd_group_active_config=1\n"
                              "[AUTO]\nwnd_type=static\nwnd_ident=-1\nwnd_pos=0 0\nwnd_size=5 5\n"
                              "face01_size=1 1\nface01_pos=1 1\nface02_size=1 1\nface02_pos=2 2\nface_active=2\n"
                              "[KEEP]\nwnd_type=static\nwnd_ident=50\nwnd_pos=5 0\nwnd_size=5 5\n"
                              "face01_size=1 1\nface01_pos=1 1\nface02_size=1 1\nface02_pos=2 2\n"
                              "[OTHER]\nwnd_type=static\nwnd_ident=60\nwnd_pos=10 0\nwnd_size=5 5\n");
    ASSERT_TRUE(frame->LoadSkin("face"));
    CLumoWnd* row = frame->FindByIdent(5);
    ASSERT_TRUE(row);
    CLumoWnd* keep = frame->FindByIdent(50);
    ASSERT_TRUE(keep && keep->m_hWnd);
    keep->m_nActiveFace = 0; // state that must survive
    CLumoWnd* autoWnd = Children(row)[0];
    // Copied out now because the switch removes this window, after which autoWnd must not be read.
    const int autoIdent = autoWnd->m_nIdent;
    autoWnd->m_nActiveFace = 0;

    frame->calls.clear();
    // The index counts from 0, so 1 selects wnd_group_config02 with KEEP and OTHER.
    ASSERT_TRUE(row->SetActiveGroupConfig(&frame->m_ini, 1, TRUE));
    auto kids = Children(row);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0], keep);
    EXPECT_EQ(kids[1]->m_nIdent, 60);
    // OTHER is built during the switch, when the frame already has its windows, so the switch
    // itself has to create its handle and show it.
    EXPECT_TRUE(kids[1]->m_hWnd);
    EXPECT_TRUE(::GetWindowLong(kids[1]->m_hWnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(std::get<0>(std::tuple{kids[1]->m_rect.left}), 10);
    // The first notification of the switch is code 16 for AUTO, the member that the new config
    // leaves out.
    EXPECT_EQ(frame->calls.front(), (std::pair<UINT, int>{16, autoIdent}));

    ASSERT_TRUE(row->SetActiveGroupConfig(&frame->m_ini, 0, TRUE));
    kids = Children(row);
    ASSERT_EQ(kids.size(), 2u);
    // Group 1 lists AUTO before KEEP, yet KEEP comes first: a window carried over keeps its place
    // ahead of the ones built by the switch.
    EXPECT_EQ(kids[0], keep);
    EXPECT_EQ(keep->m_nActiveFace, 0);
    EXPECT_EQ(kids[1]->GetTemplateName(), "AUTO");
    EXPECT_EQ(kids[1]->m_nActiveFace, 1); // read again from the template
    EXPECT_NE(kids[1]->m_nIdent, autoIdent);
    // An index past the last config is refused with FALSE, not with an exception.
    EXPECT_FALSE(row->SetActiveGroupConfig(&frame->m_ini, 2, TRUE)); // no third config
}

// The frame's region is seven rectangles that cut its corners in steps. Edges are inclusive and a
// negative one counts back from the far side, -1 being the last pixel: in a frame 200 wide, "4 0
// -5 1" covers x from 4 to 195.
TEST_F(FrameTreeTest, RegionsCountNegativeEdgesFromTheFarSide)
{
    lumo::test::WriteMiniSkin(folder, "WHOLE",
                              "[WHOLE]\nwnd_type=static\nwnd_pos=10 10\nwnd_size=30 20\nwnd_region_rects=0 0 -1 -1\n",
                              "wnd_region_rects=4 0 -5 1  2 1  -3 2  1 2 -2 4 0 4 -1 -5 1 -5 -2 -3 2 -3 -3 -2 4 -2 -5 -1\n");
    ASSERT_TRUE(frame->LoadSkin("face"));
    // GetWindowRgn copies into an existing region, so an empty one is created first and deleted
    // afterwards. A window without a region gives ERROR, which counts as not inside.
    auto inside = [](HWND hwnd, int x, int y) {
        HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
        const bool got = ::GetWindowRgn(hwnd, rgn) != ERROR && ::PtInRegion(rgn, x, y);
        ::DeleteObject(rgn);
        return got;
    };
    const int W = frame->m_rect.right - frame->m_rect.left, H = frame->m_rect.bottom - frame->m_rect.top;
    EXPECT_FALSE(inside(frame->m_hWnd, 3, 0));
    EXPECT_TRUE(inside(frame->m_hWnd, 4, 0));
    EXPECT_TRUE(inside(frame->m_hWnd, W - 5, 0));
    EXPECT_FALSE(inside(frame->m_hWnd, W - 4, 0));
    EXPECT_FALSE(inside(frame->m_hWnd, 0, 3));
    EXPECT_TRUE(inside(frame->m_hWnd, 0, 4));
    EXPECT_TRUE(inside(frame->m_hWnd, W - 1, H / 2));
    // The full-width rectangle ends at H - 5, and the one below it stops a pixel short of the
    // right edge, so this point falls outside both.
    EXPECT_FALSE(inside(frame->m_hWnd, W - 1, H - 4));
    CLumoWnd* whole = Children(frame.get())[0];
    // Region coordinates are relative to the window itself, not to the frame: the last pixel of a
    // 30 x 20 window is (29, 19) although it is placed at (10, 10).
    EXPECT_TRUE(inside(whole->m_hWnd, 29, 19));
    // After maximising, the region is made again for the new size.
    frame->SetShowState(LUMO_SS_MAXIMIZED);
    const int W2 = frame->m_rect.right - frame->m_rect.left;
    // The next checks mean something only if the frame grew: then W2 - 5 is at least W - 4, a
    // column the old region leaves out, so a region that was not made again would fail.
    ASSERT_GT(W2, W);
    EXPECT_TRUE(inside(frame->m_hWnd, W2 - 5, 0));
    EXPECT_FALSE(inside(frame->m_hWnd, W2 - 4, 0));
}

// P1 holds two windows and S3 is its sibling, so a walk that tells a parent before its children
// and finishes one branch before the next gives 1, c1, c2, 3.
TEST_F(FrameTreeTest, DestroyingNotifiesEachWindowOnceParentsFirst)
{
    lumo::test::WriteMiniSkin(folder, "P1 S3",
                              "[P1]\nwnd_type=static_group\nwnd_ident=1\nwnd_childs=C2 C2\n"
                              "[C2]\nwnd_type=static\nwnd_pos=0 0\nwnd_size=3 3\n"
                              "[S3]\nwnd_type=static\nwnd_ident=3\nwnd_pos=0 0\nwnd_size=3 3\n");
    ASSERT_TRUE(frame->LoadSkin("face"));
    auto kids = Children(Children(frame.get())[0]);
    // The C2 windows have automatic idents, which can only be learned from the tree, and must be
    // read before DestroyWindows removes the windows.
    const int c1 = kids[0]->m_nIdent, c2 = kids[1]->m_nIdent;
    // Drops what was recorded while loading, so that only the destruction is examined.
    frame->calls.clear();
    frame->DestroyWindows();
    std::vector<int> destroyed;
    for (auto [code, ident] : frame->calls)
        if (code == 16)
            destroyed.push_back(ident);
    // Should fewer than four notifications arrive, resize fills up with 0, which matches none of
    // the expected idents, so the comparison still fails.
    destroyed.resize(4); // the band of the mini skin comes last
    EXPECT_EQ(destroyed, (std::vector<int>{1, c1, c2, 3}));
    EXPECT_TRUE(frame->m_childs.empty());
    EXPECT_TRUE(frame->m_hWnd); // the frame itself stays
}

} // namespace
