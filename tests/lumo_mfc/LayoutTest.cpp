// Layout: own rectangles in edge and position mode, the row flow, and the
// frame's bands, checked number for number on the shipped skin.
#include "EngineTestSupport.h"

#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoRowOfStaticWnds.h>
#include <lumo_mfc/CLumoRowWnd.h>
#include <lumo_mfc/CLumoStaticWnd.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using Rect = std::tuple<LONG, LONG, LONG, LONG>;
// Packs the four edges into a tuple, so one EXPECT_EQ compares a whole rectangle and a failure
// prints every edge.
Rect R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A static child in position mode with the given size and alignments.
std::unique_ptr<CLumoStaticWnd> Placed(int cx, int cy, int halign = LUMO_ALIGN_LEFT, int valign = LUMO_ALIGN_TOP,
                                       int x = 0, int y = 0)
{
    auto wnd = std::make_unique<CLumoStaticWnd>();
    // Clearing this flag selects position mode. The four fields set below have double names
    // because the flag decides how they are read: as alignments and offsets here, as edge
    // coordinates in edge mode.
    wnd->m_dwFlags &= ~LUMO_WF_EDGES;
    wnd->m_nLeftOrHAlign = halign;
    wnd->m_nTopOrVAlign = valign;
    wnd->m_nRightOrX = x;
    wnd->m_nBottomOrY = y;
    wnd->m_nWidth = cx;
    wnd->m_nHeight = cy;
    return wnd;
}

TEST(LayoutCalcRect, PositionAndEdgeModes)
{
    // A centred window splits the spare space: 340 - 50 leaves 290, half is 145, and 20 + 145
    // gives 165. If there is no spare space, the expected position is 0, not the area's own
    // origin, as the 340-wide and the 30-high windows show. Right and bottom offsets count
    // inwards: 340 - 10 - 68 = 262 and 181 - 10 - 30 = 141.
    struct Case {
        const char* what;
        int halign, valign, x, y, cx, cy;
        RECT area;
        Rect expected;
    } cases[] = {
        {"centred", LUMO_ALIGN_CENTER, LUMO_ALIGN_TOP, 0, 0, 50, 15, {20, 0, 360, 40}, {165, 0, 215, 15}},
        // The offset counts twice on the right edge of a centred window.
        {"centred with offset", LUMO_ALIGN_CENTER, LUMO_ALIGN_TOP, 10, 0, 50, 15, {20, 0, 360, 40}, {175, 0, 235, 15}},
        {"centred, as wide as the area", LUMO_ALIGN_CENTER, LUMO_ALIGN_TOP, 0, 0, 340, 15, {20, 0, 360, 40},
         {0, 0, 340, 15}},
        {"right and bottom", LUMO_ALIGN_RIGHT, LUMO_ALIGN_BOTTOM, 10, 10, 68, 30, {0, 0, 340, 181}, {262, 141, 330, 171}},
        {"mid", LUMO_ALIGN_LEFT, LUMO_ALIGN_MID, 3, 0, 10, 10, {0, 10, 100, 30}, {3, 15, 13, 25}},
        {"mid, taller than the area", LUMO_ALIGN_LEFT, LUMO_ALIGN_MID, 0, 0, 10, 30, {0, 10, 100, 30}, {0, 0, 10, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CLumoStaticWnd> wnd = Placed(c.cx, c.cy, c.halign, c.valign, c.x, c.y);
        // Stops at a refused layout, because the comparison below would otherwise read a rectangle
        // that was not computed.
        ASSERT_TRUE(wnd->CalcRect(c.area));
        EXPECT_EQ(R(wnd->m_rect), c.expected);
    }
    // Edge mode: negative values count from the far edge (-1 is the edge).
    CLumoStaticWnd edges;
    edges.m_dwFlags |= LUMO_WF_EDGES;
    edges.m_nLeftOrHAlign = -8;
    edges.m_nTopOrVAlign = 7;
    edges.m_nRightOrX = -1;
    edges.m_nBottomOrY = -14;
    // A negative edge n resolves to size + n + 1: -8 gives 340 - 7 = 333 and -14 gives 181 - 13 =
    // 168. The non-negative top of 7 counts from the near edge.
    edges.CalcRect(RECT{0, 0, 340, 181});
    EXPECT_EQ(R(edges.m_rect), Rect(333, 7, 340, 168));
}

struct RowCase {
    const char* what;
    bool vertical;
    int distance;
    // A negative size along the flow is a weight in the sharing of spare space. Across the flow,
    // -1 fills the row's whole extent.
    std::vector<std::pair<int, int>> sizes; // cx, cy of each child
    RECT area;
    // When this is false the expected list stays empty, so no child rectangles are compared for a
    // refused layout.
    bool ok;
    std::vector<Rect> expected;
};

TEST(LayoutRowFlow, SharesTheSpareSpaceByWeight)
{
    // Spare space is what remains after fixed sizes and gaps. With sizes 5, -1, 5 and gaps of 2 in
    // 20 pixels, the middle child gets 20 - 10 - 4 = 6. Two equal weights in 15 pixels get 7.5
    // each, rounded to 8, so the second ends at 16. Sizes 10 and 10 with two gaps of 1 need 22
    // pixels, which 21 cannot hold.
    const RowCase cases[] = {
        {"weights -1 and -2 in 30", false, 0, {{-1, -1}, {-2, -1}}, {0, 0, 30, 10}, true,
         {{0, 0, 10, 10}, {10, 0, 30, 10}}},
        {"each weight rounded by itself", false, 0, {{-1, -1}, {-1, -1}}, {0, 0, 15, 10}, true,
         {{0, 0, 8, 10}, {8, 0, 16, 10}}},
        {"gaps between children", false, 2, {{5, -1}, {-1, -1}, {5, -1}}, {10, 0, 30, 4}, true,
         {{10, 0, 15, 4}, {17, 0, 23, 4}, {25, 0, 30, 4}}},
        {"exactly full: weights get 0", false, 1, {{10, -1}, {-1, -1}, {9, -1}}, {0, 0, 21, 5}, true,
         {{0, 0, 10, 5}, {11, 0, 11, 5}, {12, 0, 21, 5}}},
        {"one pixel too many", false, 1, {{10, -1}, {-1, -1}, {10, -1}}, {0, 0, 21, 5}, false, {}},
        {"mid in a 21-pixel row", false, 0, {{21, -1}, {21, 16}}, {0, 100, 42, 121}, true,
         {{0, 100, 21, 121}, {21, 102, 42, 118}}},
        {"vertical flow", true, 0, {{-1, 18}, {-1, 8}, {-1, 38}}, {10, 74, 325, 167}, true,
         {{10, 74, 325, 92}, {10, 92, 325, 100}, {10, 100, 325, 138}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        CLumoRowOfStaticWnds row;
        row.m_bCollVertical = c.vertical;
        row.m_nCollDistance = c.distance;
        std::vector<CLumoStaticWnd*> children;
        for (auto [cx, cy] : c.sizes) {
            // Horizontal rows use middle alignment so that a child lower than the row is centred:
            // 16 in 21 pixels starts at 100 + 2 = 102.
            auto child = Placed(cx, cy, LUMO_ALIGN_LEFT, c.vertical ? LUMO_ALIGN_TOP : LUMO_ALIGN_MID);
            // The raw pointer must be taken before the move empties the local owner. It is used
            // while the row is still in scope.
            children.push_back(child.get());
            row.m_childs.Append(std::move(child));
        }
        EXPECT_EQ(row.RepositionChilds(c.area) != FALSE, c.ok);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(R(children[i]->m_rect), c.expected[i]) << "child " << i;
            // The row marks the children it has placed, so the flag is checked together with the
            // rectangle.
            EXPECT_TRUE(children[i]->m_dwFlags & LUMO_WF_ROWPLACED);
        }
    }
}

TEST(LayoutRowFlow, RefusesChildrenPlacedByEdges)
{
    CLumoRowOfStaticWnds row;
    // A valid child comes first and 100 pixels are ample, so the refusal can come from neither a
    // lack of space nor the first child.
    row.m_childs.Append(Placed(5, 5));
    auto edges = std::make_unique<CLumoStaticWnd>();
    edges->m_dwFlags |= LUMO_WF_EDGES;
    row.m_childs.Append(std::move(edges));
    EXPECT_FALSE(row.RepositionChilds(RECT{0, 0, 100, 10}));
}

class ShippedSkinLayout : public ::testing::Test {
protected:
    lumo::test::SkinFolder folder{"shipped"};
    std::unique_ptr<CLumoFrameWnd> frame = std::make_unique<CLumoFrameWnd>();

    void SetUp() override
    {
        // The order matters: a clean engine first, then the skin files, then the load that reads
        // them.
        lumo::test::ResetEngine();
        folder.CopyFrom(lumo::test::DefaultSkinFolder());
        ASSERT_TRUE(frame->LoadSkin("face"));
    }
    void TearDown() override
    {
        // The frame goes first, then the messages still queued are run, and the engine is reset
        // last, so the next test starts without leftovers from this one.
        frame.reset();
        platform::headless::RunPending();
        lumo::test::ResetEngine();
    }
    Rect At(const char* name, int occurrence = 0)
    {
        // The occurrence counts windows of the same name from 0, as the two TITLE_FILL windows
        // need. A missing window fails the test but yields an empty rectangle, so the remaining
        // checks still run.
        CLumoWnd* w = lumo::test::FindWnd(frame.get(), name, occurrence);
        EXPECT_TRUE(w) << name;
        return w ? R(w->m_rect) : Rect{};
    }
};

TEST_F(ShippedSkinLayout, WorkedExampleNumberForNumber)
{
    // The caption is one title, blank included.
    ASSERT_TRUE(frame->m_pTitles);
    EXPECT_EQ(frame->m_pTitles->GetSize(), 1);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_STREQ(caption, "Aurora Setup");
    // Centred in the 1024 x 738 work area, then one pixel taller.
    EXPECT_EQ(R(frame->m_rect), Rect(342, 279, 682, 460));
    // The normal rectangle keeps the height of 180 used for centring: (1024 - 340) / 2 = 342 and
    // (738 - 180) / 2 = 279. The window itself ends at 460, not 459.
    EXPECT_EQ(frame->m_rcNormal.bottom - frame->m_rcNormal.top, 180);
    // The minimum is the sum of the bands: 7 + 18 + 16 + 19 + 7 + 100 + 14 = 181.
    EXPECT_EQ(frame->m_nMinHeight, 181);
    EXPECT_TRUE(frame->m_dwFlags & LUMO_WF_VRESIZABLE);
    EXPECT_TRUE(frame->m_dwFlags & LUMO_WF_HRESIZABLE);

    const char* bands[] = {"TOP_BAND", "TITLE_BAND", "SUBTITLE_BAND", "TAB_BAND", "BELT_BAND", "CONTENT_ROW",
                           "BOTTOM_BAND"};
    const LONG tops[] = {0, 7, 25, 41, 60, 67, 167};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::get<1>(At(bands[i])), tops[i]) << bands[i];
    EXPECT_EQ(At("LEFT_BORDER"), Rect(0, 7, 7, 168));
    EXPECT_EQ(At("RIGHT_BORDER"), Rect(333, 7, 340, 168));
    EXPECT_EQ(At("CORNER_PICTURE"), Rect(262, 141, 330, 171));

    // Title band: 7, 98, -1, 137, -1, 76, 7 in 340 pixels; the fills get 8
    // each and the band ends one pixel beyond its row.
    EXPECT_EQ(At("TITLE_LEFT"), Rect(0, 7, 7, 25));
    EXPECT_EQ(At("TITLE_BRAND"), Rect(7, 7, 105, 25));
    // The fixed widths add up to 325, which leaves 15 for two equal weights; 7.5 rounds to 8 for
    // each.
    EXPECT_EQ(At("TITLE_FILL", 0), Rect(105, 7, 113, 25));
    EXPECT_EQ(At("TITLE_CAPTION"), Rect(113, 7, 250, 25));
    EXPECT_EQ(At("TITLE_FILL", 1), Rect(250, 7, 258, 25));
    EXPECT_EQ(At("TITLE_BUTTONS"), Rect(258, 7, 334, 25));
    EXPECT_EQ(At("TITLE_RIGHT"), Rect(334, 7, 341, 25));

    // The content band's page and its vertical flow.
    EXPECT_EQ(At("WELCOME_PAGE"), Rect(10, 74, 325, 167));
    EXPECT_EQ(At("WELCOME_HEADING"), Rect(10, 74, 325, 92));
    EXPECT_EQ(At("PAGE_DIVIDER"), Rect(10, 92, 325, 100));
    EXPECT_EQ(At("WELCOME_BODY"), Rect(10, 100, 325, 138));
}

TEST_F(ShippedSkinLayout, MessageBoxIs250By198)
{
    // A local frame, so it is gone before TearDown resets the engine.
    CLumoFrameWnd box;
    ASSERT_TRUE(box.LoadSkin("InfoBoxMessage"));
    EXPECT_EQ(box.m_rect.right - box.m_rect.left, 250);
    EXPECT_EQ(box.m_rect.bottom - box.m_rect.top, 198);
    // The box shares the main frame's face bitmap.
    EXPECT_EQ(box.m_pFaceBitmap, frame->m_pFaceBitmap);
}

TEST_F(ShippedSkinLayout, SeveralStretchableRowsShareTheSpareHeight)
{
    // Turn the belt into a second stretchable row with minimum 50: the
    // spare height is shared 50 : 100, the remainder to the last row.
    auto* belt = dynamic_cast<CLumoRowWnd*>(lumo::test::FindWnd(frame.get(), "BELT_BAND"));
    auto* content = dynamic_cast<CLumoRowWnd*>(lumo::test::FindWnd(frame.get(), "CONTENT_ROW"));
    ASSERT_TRUE(belt && content);
    belt->m_bStretchable = TRUE;
    belt->m_nMinStretchHeight = 50;
    // The height is set directly and the rows are laid out by hand, which keeps window messages
    // out of the calculation.
    frame->m_rect.bottom = frame->m_rect.top + 300;
    frame->LayoutRows();
    // Fixed rows: 7 + 18 + 16 + 19 + 14 = 74; spare 226 = 75 + 151.
    EXPECT_EQ(belt->m_nRowHeight, 75);
    EXPECT_EQ(content->m_nRowHeight, 151);
    EXPECT_EQ(std::get<1>(At("CONTENT_ROW")), 60 + 75);
    EXPECT_EQ(std::get<1>(At("BOTTOM_BAND")), 60 + 75 + 151);
    EXPECT_EQ(frame->m_rect.bottom - frame->m_rect.top, 300);
    // The minimum follows the changed belt: 74 fixed, plus 50 for the belt and 100 for the content
    // row.
    EXPECT_EQ(frame->m_nMinHeight, 74 + 150);
}

} // namespace
