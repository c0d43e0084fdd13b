// The popup menu on the headless display: what it reports and when it
// closes (the mouse released on an item, moved out while the popup holds
// it, another window activated, a second popup read), where it lies on the
// screen, its items up to the first gap, and the templates it refuses.
#include "EngineTestSupport.h"

#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPopupMenuWnd.h>
#include <platform/paths.h>
#include <platform/user_headless.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace headless = platform::headless;

namespace {

// Column style 1: rows of 16 pixels on white, 2: the current row on dark,
// 3: rows of no height.
const std::string kStyles =
    "[FONTS]\nfont01_name=DejaVu Sans\nfont01_filename=DejaVuSans.ttf\nfont01_size=8\nfont01_bold=0\n"
    "font01_italic=0\nfont01_swiss=1\n"
    "[TEXT_ALIGNS]\nta01_halign=left\nta01_valign=mid\n"
    "[RECT_STYLES]\nrect01_inherit=0\nrect01_penT=0\nrect01_penL=0\nrect01_penR=0\nrect01_penB=0\n"
    "rect01_thickT=0\nrect01_thickL=0\nrect01_thickR=0\nrect01_thickB=0\nrect01_fillcolor=2\n"
    "rect02_inherit=1\nrect02_fillcolor=1\n"
    "[COLLUMN_STYLES]\ncs01_inherit=0\ncs01_font=1\ncs01_color_back=-1\ncs01_color_fore=1\ncs01_align=1\n"
    "cs01_hborder=2\ncs01_vborder=0\ncs01_minsize=10 16\ncs01_icon=0\ncs01_rect_style=1\n"
    "cs02_inherit=1\ncs02_color_fore=2\ncs02_rect_style=2\ncs03_inherit=1\ncs03_minsize=10 0\n";

// OWNER (ident 30) is the window that opens the menus: MENU (ident 40) and
// OTHER (ident 41) lie below it, 80 x 48, three items of 16 pixels.
const std::string kTemplates =
    "[OWNER]\nwnd_type=static\nwnd_ident=30\nwnd_pos=20 10\nwnd_size=60 20\nface01_size=1 1\nface01_pos=3 3\n"
    "[MENU]\nwnd_type=popup_menu\nwnd_ident=40\nwnd_pos=0 20\nwnd_size=80 48\nmenu_coll_normal=1\n"
    "menu_coll_focused=2\nmenu_item01=Red\nmenu_item02=Green\nmenu_item03=Blue\n"
    "[OTHER]\nwnd_type=popup_menu\nwnd_ident=41\nwnd_pos=0 20\nwnd_size=80 48\nmenu_coll_normal=1\n"
    "menu_coll_focused=2\nmenu_item01=One\n"
    "[GAP]\nwnd_type=popup_menu\nwnd_pos=0 0\nwnd_size=80 48\nmenu_coll_normal=1\nmenu_coll_focused=2\n"
    "menu_item01=Only\nmenu_item03=Never\n"
    "[FLAT]\nwnd_type=popup_menu\nwnd_pos=0 0\nwnd_size=80 48\nmenu_coll_normal=3\nmenu_coll_focused=2\n"
    "menu_item01=Flat\n"
    "[NOSTYLE]\nwnd_type=popup_menu\nwnd_pos=0 0\nwnd_size=80 48\nmenu_coll_normal=1\nmenu_coll_focused=9\n"
    "[WIDE]\nwnd_type=popup_menu\nwnd_pos=900 690\nwnd_size=300 48\nmenu_coll_normal=1\nmenu_coll_focused=2\n";

// What the menus report: the code, and at 514 the item chosen.
class MenuFrame : public CLumoFrameWnd {
public:
    std::vector<std::string> notes;
    BOOL DispatchChildMessage(UINT code, CLumoWnd* sender, int a, int b, int c, BOOL reset) override
    {
        if (m_nLastIdent == 40 || m_nLastIdent == 41) {
            std::string note = std::to_string(m_nLastIdent) + ":" + std::to_string(code);
            if (code == WM_LBUTTONUP)
                note += " item " + std::to_string(static_cast<CLumoPopupMenuWnd*>(sender)->GetCurrent());
            if (code != WM_MOUSEMOVE)
                notes.push_back(note);
        }
        return CLumoFrameWnd::DispatchChildMessage(code, sender, a, b, c, reset);
    }
};

class PopupTest : public ::testing::Test {
public:
    lumo::test::SkinFolder folder{"popup"};
    std::unique_ptr<MenuFrame> frame;

protected:
    void SetUp() override
    {
        headless::UseVirtualClock(true);
        lumo::test::ResetEngine();
        frame = std::make_unique<MenuFrame>();
        // WIDE, the last template, has one item wider than the screen.
        std::string wide = "menu_item01=";
        for (int i = 0; i < 400; ++i)
            wide += "Long ";
        lumo::test::WriteMiniSkin(folder, "OWNER", kStyles + kTemplates + wide + "\n");
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        headless::RunPending();
    }
    void TearDown() override
    {
        headless::ReleaseButton(0);
        frame.reset();
        headless::RunPending();
        lumo::test::ResetEngine();
    }

public:
    CLumoWnd* Owner() { return frame->FindByIdent(30); }
    // Opens a menu as a program does: built by the owner, laid out in the
    // owner's rectangle, its real window created and shown.
    CLumoPopupMenuWnd* Open(const char* name)
    {
        CLumoWnd* owner = Owner();
        std::unique_ptr<CLumoWnd> built = owner->CreateCoreFromTemplate(frame->GetIni(), name);
        auto* menu = dynamic_cast<CLumoPopupMenuWnd*>(built.get());
        owner->m_childs.Append(std::move(built));
        EXPECT_TRUE(menu->Reposition(owner->m_rect));
        EXPECT_TRUE(menu->CreateWindows(frame.get()));
        menu->ShowWindows(SW_SHOW);
        headless::RunPending();
        return menu;
    }
    // A closing finishes from the message loop, on a timer.
    static void FinishClosing()
    {
        headless::AdvanceClock(10);
        headless::RunPending();
    }
    static void MoveTo(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        headless::MoveMouse(p.x, p.y);
        headless::RunPending();
    }
};

// The close rules: the table gives the input, what the menu reports, and
// whether it is still open afterwards. A closed menu has left its owner,
// gives the focus to the owner and the activation to the frame.
TEST_F(PopupTest, ReportsItsItemsAndClosesByTheRules)
{
    using Input = std::function<void(PopupTest&, HWND menu)>;
    struct Case {
        const char* what;
        Input input;
        std::vector<std::string> notes;
        bool open;
    } cases[] = {
        {"the mouse over the second item", [](PopupTest&, HWND menu) { MoveTo(menu, 30, 24); },
         {"40:2027"}, true},
        {"released on the second item", [](PopupTest&, HWND menu) {
             MoveTo(menu, 30, 24);
             headless::PressButton(0);
             headless::RunPending();
             headless::ReleaseButton(0);
             headless::RunPending();
         },
         {"40:2027", "40:513", "40:514 item 1", "40:16"}, false},
        {"moved out while it holds the mouse", [](PopupTest&, HWND menu) {
             MoveTo(menu, 30, 40);
             MoveTo(menu, 30, 60);
         },
         {"40:2027", "40:16"}, false},
        {"another window activated", [](PopupTest& t, HWND) {
             ::SetActiveWindow(t.frame->m_hWnd);
             headless::RunPending();
         },
         {"40:16"}, false},
        {"the keys move the current item", [](PopupTest&, HWND menu) {
             MoveTo(menu, 30, 8);
             headless::Key(VK_DOWN);
             headless::RunPending();
         },
         {"40:2027", "40:2027", "40:2027", "40:257"}, true},
        {"a second menu is read", [](PopupTest& t, HWND) { t.Open("OTHER"); }, {"40:16", "41:2026"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLumoPopupMenuWnd* menu = Open("MENU");
        ASSERT_EQ(CLumoPopupMenuWnd::GetCurrentPopup(), menu);
        HWND hwnd = menu->m_hWnd;
        EXPECT_EQ(::GetActiveWindow(), hwnd);
        frame->notes.clear();
        c.input(*this, hwnd);
        EXPECT_EQ(frame->notes, c.notes);
        if (std::string(c.what) == "a second menu is read") {
            EXPECT_NE(CLumoPopupMenuWnd::GetCurrentPopup(), nullptr);
            CLumoPopupMenuWnd::GetCurrentPopup()->Close();
        }
        EXPECT_EQ(::IsWindow(hwnd) != FALSE, c.open);
        if (c.open) {
            EXPECT_EQ(::GetCapture(), hwnd);
            menu->Close();
        } else {
            EXPECT_EQ(::GetCapture(), nullptr);
        }
        FinishClosing();
        EXPECT_EQ(CLumoPopupMenuWnd::GetCurrentPopup(), nullptr);
        EXPECT_EQ(Owner()->m_childs.size(), 0u);
        EXPECT_EQ(::GetActiveWindow(), frame->m_hWnd);
        EXPECT_EQ(::GetFocus(), Owner()->m_hWnd);
    }
}

TEST_F(PopupTest, ItemsEndAtTheFirstGapAndTheMenuStaysOnTheWorkArea)
{
    CLumoPopupMenuWnd* gap = Open("GAP");
    EXPECT_EQ(gap->GetRowCount(), 1);
    gap->Close();

    // Below the owner, on the screen over the frame.
    CLumoPopupMenuWnd* menu = Open("MENU");
    RECT owner{}, placed{};
    ::GetWindowRect(Owner()->m_hWnd, &owner);
    ::GetWindowRect(menu->m_hWnd, &placed);
    EXPECT_EQ(placed.left, owner.left);
    EXPECT_EQ(placed.top, owner.top + 20);
    EXPECT_EQ(placed.right - placed.left, 80);
    menu->Close();

    // Laid out past the work area's corner: shifted in, whole. Its one
    // item is wider than the screen and is drawn cut.
    CLumoPopupMenuWnd* wide = Open("WIDE");
    RECT work{};
    ASSERT_TRUE(CLumoFrameWnd::GetWorkArea(work));
    ::GetWindowRect(wide->m_hWnd, &placed);
    EXPECT_EQ(placed.right, work.right);
    EXPECT_EQ(placed.bottom, work.bottom);
    EXPECT_EQ(placed.right - placed.left, 300);
    EXPECT_GT(wide->m_nContentWidth, 1024);
    wide->Close();
    headless::RunPending();
}

// Refused templates raise with a line naming the template, and such a menu
// never becomes the current one.
TEST_F(PopupTest, RefusesItemsWithoutHeightAndMissingStyles)
{
    for (const auto& [name, line] : {std::pair{"FLAT", "WND template FLAT: the items have no height"},
                                     std::pair{"NOSTYLE", "WND template NOSTYLE: menu_coll_focused names column "
                                                          "style 9, which does not exist"}}) {
        SCOPED_TRACE(name);
        lumo::test::ScopedCurrentLog log;
        EXPECT_THROW(Owner()->CreateCoreFromTemplate(frame->GetIni(), name), Exception);
        const std::string all =
            lumo::test::ReadAll(std::filesystem::path(platform::HostPathOf(log.log().GetPath()).value()));
        EXPECT_NE(all.find(line), std::string::npos) << all;
        EXPECT_EQ(CLumoPopupMenuWnd::GetCurrentPopup(), nullptr);
    }
}

} // namespace
