// The skinned message boxes of the default skin over its main window, on
// the headless display: a box runs modally while the main window keeps its
// messages; its Message page lists the text line by line, its Log page the
// program's log as it was when the page first opened, with a scroll box
// coupled to the list; Ok, the close button and F10 close the box and only
// the box.
#include "EngineTestSupport.h"

#include <base/LogFile.h>
#include <base/LogTestSupport.h>
#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoListBoxWnd.h>
#include <lumo_mfc/CLumoListData.h>
#include <lumo_mfc/CLumoSheetBtnsSimpleWnd.h>
#include <lumo_mfc/CLumoSliderWnd.h>
#include <lumo_mfc/CLumoListWnd.h>
#include <platform/user_headless.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace hl = platform::headless;
using lumo::test::SkinFolder;

class BoxTest : public ::testing::Test {
protected:
    SkinFolder folder{"boxes"};
    lumo::test::ScopedCurrentLog log;
    std::unique_ptr<CLumoFrameWnd> frame = std::make_unique<CLumoFrameWnd>();

    void SetUp() override
    {
        hl::UseVirtualClock(true);
        lumo::test::ResetEngine();
        folder.CopyFrom(lumo::test::DefaultSkinFolder());
        ASSERT_TRUE(frame->LoadSkin("face"));
        frame->ShowWindows(SW_SHOW);
        ::SetActiveWindow(frame->m_hWnd);
        hl::RunPending();
    }
    void TearDown() override
    {
        hl::SetIdleHook(nullptr);
        frame.reset();
        hl::RunPending();
        lumo::test::ResetEngine();
    }

    // The box over the main window while one runs.
    static CLumoFrameWnd* Box()
    {
        const auto& frames = CLumoFrameWnd::GetFrames();
        return frames.size() >= 2 ? frames[1] : nullptr;
    }
    // The rows the list with the ident shows (a listbox_frame's list).
    static std::vector<std::string> Rows(CLumoWnd* root, int ident)
    {
        std::vector<std::string> rows;
        CLumoWnd* wnd = root->FindByIdent(ident);
        if (wnd && wnd->m_nType == LUMO_LISTBOX_FRAME)
            wnd = wnd->GetChild(1);
        auto* list = dynamic_cast<CLumoListBoxWnd*>(wnd);
        if (!list || !list->m_pData)
            return rows;
        for (int i = 0; i < list->m_pData->GetRowCount(); ++i)
            rows.emplace_back(static_cast<LPCTSTR>(list->m_pData->GetRow(i).cells.at(0)));
        return rows;
    }
    // Clicks the middle of a window. The input is left to the running
    // loop: dispatching it here would also take the loop's wake-up message
    // when the click ends the box.
    static void Click(CLumoWnd* wnd)
    {
        RECT r{};
        ::GetWindowRect(wnd->m_hWnd, &r);
        hl::AdvanceClock(1000);
        hl::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static void SelectPage(CLumoFrameWnd* box, int page)
    {
        CLumoWnd* tabs = lumo::test::FindWnd(box, "BOX_TAB_STRIP");
        ASSERT_TRUE(tabs);
        static_cast<CLumoSheetBtnsSimpleWnd*>(tabs)->SelectTab(page);
        hl::RunPending();
    }
    // Shows a box with the text and runs `act` once it is up; a box still
    // open after `act` fails the test and is closed.
    BOOL ShowBox(const char* text, const std::function<void(CLumoFrameWnd*)>& act, const char* name = nullptr)
    {
        bool acted = false;
        hl::SetIdleHook([&] {
            CLumoFrameWnd* box = Box();
            if (!box || !box->m_hWnd)
                return;
            if (!acted) {
                acted = true;
                act(box);
                return;
            }
            ADD_FAILURE() << "the box stayed open";
            box->PostMessage(WM_CLOSE);
        });
        CLumoAttentionBoxWnd box;
        const BOOL shown = box.Show(text, name);
        hl::SetIdleHook(nullptr);
        EXPECT_TRUE(!shown || acted);
        return shown;
    }
};

TEST_F(BoxTest, MessagePageShowsTheTextLineByLineAndOkCloses)
{
    std::vector<std::string> rows;
    ASSERT_TRUE(ShowBox("\n\nInsufficient disk space.\n500 MBs of free space are required.", [&](CLumoFrameWnd* box) {
        rows = Rows(box, 20);
        Click(box->FindByIdent(13));
    }));
    EXPECT_EQ(rows, (std::vector<std::string>{"", "Insufficient disk space.", "500 MBs of free space are required."}));
    EXPECT_EQ(CLumoFrameWnd::GetFrames().size(), 1u);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
}

// Each way to close a box closes the box, not the main window.
TEST_F(BoxTest, CloseButtonAndF10CloseOnlyTheBox)
{
    const std::vector<std::pair<const char*, std::function<void(CLumoFrameWnd*)>>> ways = {
        {"close button", [](CLumoFrameWnd* box) { Click(box->FindByIdent(12)); }},
        {"F10", [](CLumoFrameWnd*) { hl::Key(VK_F10); }},
    };
    for (const auto& [what, act] : ways) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(ShowBox("\n\nA text.", act));
        EXPECT_EQ(CLumoFrameWnd::GetFrames().size(), 1u);
        EXPECT_TRUE(::IsWindow(frame->m_hWnd));
        EXPECT_EQ(frame->m_nShowState, LUMO_SS_NORMAL);
    }
}

// The log is read when the Log page first opens, and kept for the box's
// life; the next box reads it again.
TEST_F(BoxTest, LogPageReadsTheLogOncePerBox)
{
    log.log().Write("first line");
    log.log().Write("second line");
    std::vector<std::string> first, again;
    ASSERT_TRUE(ShowBox("\n\nA text.", [&](CLumoFrameWnd* box) {
        SelectPage(box, 1);
        first = Rows(box, 21);
        log.log().Write("third line");
        SelectPage(box, 0);
        SelectPage(box, 1);
        again = Rows(box, 21);
        box->PostMessage(WM_CLOSE);
    }));
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], "first line");
    EXPECT_EQ(again, first);

    std::vector<std::string> next;
    ASSERT_TRUE(ShowBox("\n\nA text.", [&](CLumoFrameWnd* box) {
        SelectPage(box, 1);
        next = Rows(box, 21);
        box->PostMessage(WM_CLOSE);
    }));
    ASSERT_EQ(next.size(), first.size() + 1);
    EXPECT_EQ(next[2], "third line");
}

// The Log page's scroll box and list follow each other: the keys scroll the
// list and move the slider's thumb; dragging the thumb scrolls the list.
TEST_F(BoxTest, ScrollBoxAndListFollowEachOther)
{
    for (int i = 1; i <= 40; ++i)
        log.log().Write("line %d of the log", i);
    int listAfterKeys = -1, sliderAfterKeys = -1, total = -1, listAfterDrag = -1;
    ASSERT_TRUE(ShowBox("\n\nA text.", [&](CLumoFrameWnd* box) {
        SelectPage(box, 1);
        auto* list = dynamic_cast<CLumoListWnd*>(lumo::test::FindWnd(box, "LOG_ROWS"));
        auto* slider = dynamic_cast<CLumoSliderWnd*>(lumo::test::FindWnd(box, "STD_VSCROLL"));
        ASSERT_TRUE(list && slider);
        list->SetFocus();
        hl::Key(VK_END);
        hl::RunPending();
        listAfterKeys = list->m_nScrollY;
        sliderAfterKeys = slider->m_nPosition;
        total = slider->m_nTotal;
        // The thumb, dragged to the top of its track.
        const RECT thumb = slider->m_rcThumb;
        POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        ::ClientToScreen(slider->m_hWnd, &grab);
        hl::MoveMouse(grab.x, grab.y);
        hl::RunPending();
        hl::AdvanceClock(1000);
        hl::PressButton(0);
        hl::RunPending();
        hl::MoveMouse(grab.x, grab.y - 200);
        hl::RunPending();
        hl::ReleaseButton(0);
        hl::RunPending();
        listAfterDrag = list->m_nScrollY;
        box->PostMessage(WM_CLOSE);
    }));
    EXPECT_GT(listAfterKeys, 0);
    EXPECT_EQ(sliderAfterKeys, listAfterKeys);
    EXPECT_GE(total, 40 * 15);
    EXPECT_EQ(listAfterDrag, 0);
}

// While a box runs its modal loop, the main window still takes its input:
// its tabs switch its pages under the box.
TEST_F(BoxTest, MainWindowKeepsItsMessagesWhileABoxRuns)
{
    // The main window moves to the screen's corner, clear of the box.
    frame->m_rect = {0, 0, frame->m_rect.right - frame->m_rect.left, frame->m_rect.bottom - frame->m_rect.top};
    frame->MoveWindows();
    CLumoWnd* content = frame->FindByIdent(300);
    ASSERT_TRUE(content);
    ASSERT_EQ(content->m_nActiveConfig, 0);
    ASSERT_TRUE(ShowBox("\n\nA text.", [&](CLumoFrameWnd* box) {
        CLumoWnd* tabs = frame->FindByIdent(400);
        RECT r{};
        ::GetWindowRect(tabs->m_hWnd, &r);
        // The second tab.
        hl::MoveMouse(r.left + 96, r.top + 9);
        hl::RunPending();
        hl::AdvanceClock(1000);
        hl::PressButton(0);
        hl::ReleaseButton(0);
        hl::RunPending();
        box->PostMessage(WM_CLOSE);
    }));
    EXPECT_EQ(content->m_nActiveConfig, 1);
}

// A box template without the message list shows the box without a message;
// without a log file to read, the Log page stays empty after one standard
// message box and the box stays usable.
TEST_F(BoxTest, MissingListAndMissingLogLeaveThePagesEmpty)
{
    std::ifstream in(folder.Host("AttentionBoxMessage.ini"));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string ident20 = "wnd_ident=20\n";
    const size_t at = text.find(ident20);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, ident20.size(), "wnd_ident=27\n");
    folder.Put("NoMessageList.ini", text);
    folder.Put("NoMessageList_vars.ini", "");

    const std::filesystem::path transcript = lumo::test::MakeScratchFolder("transcript") / "boxes.txt";
    setenv("LUMO_MSGBOX_TRANSCRIPT", transcript.c_str(), 1);
    LogFile* const current = g_pCurrentLog;
    g_pCurrentLog = nullptr;
    std::vector<std::string> message, logged;
    const BOOL shown = ShowBox(
        "\n\nA text.",
        [&](CLumoFrameWnd* box) {
            message = Rows(box, 20);
            SelectPage(box, 1);
            logged = Rows(box, 21);
            Click(box->FindByIdent(13));
        },
        "NoMessageList");
    g_pCurrentLog = current;
    unsetenv("LUMO_MSGBOX_TRANSCRIPT");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(logged.empty());
    const std::string boxes = lumo::test::ReadAll(transcript);
    EXPECT_NE(boxes.find("Could not access program log file"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("Data failed"), std::string::npos) << boxes;
}

TEST_F(BoxTest, ABoxThatCannotLoadIsNotShown)
{
    CLumoAttentionBoxWnd box;
    EXPECT_FALSE(box.Show("\n\nA text.", "NoSuchBox"));
    EXPECT_EQ(CLumoFrameWnd::GetFrames().size(), 1u);
}

} // namespace
