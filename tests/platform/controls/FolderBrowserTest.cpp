// The folder browser: the installer's use of it (a start folder chosen by
// the callback, the selection shown in the status line, the chosen path read
// back and freed with the shell's allocator), keys, and the auto-answer.
#include "Fixture.h"

#include <win/files.h>
#include <win/shlobj.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace lumo::test {
namespace {

namespace hl = platform::headless;

struct Calls {
    std::vector<std::string> selected;  // paths of BFFM_SELCHANGED
    bool initialized = false;
    // Sent to the dialog as the folder to select when it opens.
    const char* start = "c:\\";
};

// The dialog hands back BROWSEINFO's lParam as `data`, which is how the callback reaches the
// test's Calls without a global.
int CALLBACK Callback(HWND hwnd, UINT msg, LPARAM lp, LPARAM data)
{
    auto* calls = reinterpret_cast<Calls*>(data);
    if (msg == BFFM_INITIALIZED) {
        calls->initialized = true;
        // TRUE says that lParam is a path string; FALSE would mean an item list.
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(calls->start));
    } else if (msg == BFFM_SELCHANGED) {
        char path[MAX_PATH] = "";
        if (SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lp), path))
            calls->selected.push_back(path);
        // Sent even when the item has no path; the buffer is then empty and the status line goes
        // blank.
        SendMessage(hwnd, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

class FolderBrowser : public ControlsTest {
protected:
    // Browses as the installer does, pressing `keys` once the dialog is up.
    std::string Browse(std::vector<UINT> keys, Calls& calls, char* display = nullptr)
    {
        bool pressed = false;
        // SHBrowseForFolder returns only when the dialog closes, so the keys have to come from
        // inside its loop, once it is idle with the window up.
        hl::SetIdleHook([&] {
            if (!pressed && FindWindow("PlatformDialog", nullptr)) {
                // Set before the keys are sent, so that a later idle call, or one made while they
                // are handled, does not send them again.
                pressed = true;
                for (UINT vk : keys)
                    hl::Key(vk);
            }
        });
        char name[MAX_PATH] = "";
        BROWSEINFO bi{};
        bi.pszDisplayName = display ? display : name;
        bi.lpszTitle = "Browse for the installation directory";
        bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT;
        bi.lpfn = Callback;
        bi.lParam = reinterpret_cast<LPARAM>(&calls);
        LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
        // The hook refers to locals of this function and must be gone before it returns.
        hl::SetIdleHook(nullptr);
        if (!pidl)
            return "<none>";
        char path[MAX_PATH] = "";
        EXPECT_TRUE(SHGetPathFromIDList(pidl, path));
        IMalloc* malloc = nullptr;
        EXPECT_EQ(SHGetMalloc(&malloc), S_OK);
        // The caller owns the returned list and must free it with the shell's allocator, after the
        // path has been read from it.
        malloc->Free(pidl);
        malloc->Release();
        return path;
    }
};

TEST_F(FolderBrowser, StartsAtTheCallersFolderAndReturnsTheChoice)
{
    ASSERT_TRUE(CreateDirectory("C:\\Games", nullptr));
    ASSERT_TRUE(CreateDirectory("C:\\Games\\Chess", nullptr));
    Calls calls;
    // Given in lower case on purpose: the paths reported below carry the case the folder was
    // created with.
    calls.start = "c:\\games";
    char display[MAX_PATH] = "";
    // Right shows the folders of Games, Down selects its first one.
    std::string chosen = Browse({VK_RIGHT, VK_DOWN, VK_RETURN}, calls, display);
    EXPECT_TRUE(calls.initialized);
    EXPECT_EQ(chosen, "C:\\Games\\Chess");
    EXPECT_STREQ(display, "Chess");
    // One entry comes from the callback's own BFFM_SETSELECTION and one from Down. Right only
    // opens the folder and reports no change.
    ASSERT_EQ(calls.selected.size(), 2u);
    EXPECT_EQ(calls.selected[0], "C:\\Games");
    EXPECT_EQ(calls.selected[1], "C:\\Games\\Chess");
}

TEST_F(FolderBrowser, EscapeCancels)
{
    Calls calls;
    EXPECT_EQ(Browse({VK_DOWN, VK_ESCAPE}, calls), "<none>");
    // Down did move the selection, so the empty result comes from Escape and not from a lack of
    // choice.
    EXPECT_FALSE(calls.selected.empty());
}

TEST_F(FolderBrowser, LeftGoesBackToTheParent)
{
    ASSERT_TRUE(CreateDirectory("C:\\Tools", nullptr));
    Calls calls;
    calls.start = "C:\\Tools";
    // The start folder is not opened, so Left moves the selection up to the drive root and Return
    // accepts it.
    EXPECT_EQ(Browse({VK_LEFT, VK_RETURN}, calls), "C:\\");
}

TEST_F(FolderBrowser, AutoAnswerReturnsAtOnce)
{
    ASSERT_TRUE(CreateDirectory("C:\\Answer", nullptr));
    bool idle = false;
    // Would run if the call waited for input; `idle` staying false shows that no dialog loop ran
    // for any of the three answers.
    hl::SetIdleHook([&] { idle = true; });
    char name[MAX_PATH] = "";
    BROWSEINFO bi{};
    bi.pszDisplayName = name;
    setenv("LUMO_BROWSE_ANSWER", "C:\\Answer", 1);
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    char path[MAX_PATH] = "";
    EXPECT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "C:\\Answer");
    EXPECT_STREQ(name, "Answer");
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    malloc->Free(pidl);

    setenv("LUMO_BROWSE_ANSWER", "cancel", 1);
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    setenv("LUMO_BROWSE_ANSWER", "C:\\Missing", 1);
    // A folder that does not exist counts as a cancel instead of being returned.
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    unsetenv("LUMO_BROWSE_ANSWER");
    EXPECT_FALSE(idle);
}

TEST_F(FolderBrowser, TheShellAllocatorRefusesSizesThatWrapAround)
{
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    // As an unsigned size, -4 is three below the maximum, so adding four or more bytes of
    // bookkeeping would wrap round to a tiny allocation.
    EXPECT_EQ(malloc->Alloc(static_cast<SIZE_T>(-4)), nullptr);
    void* block = malloc->Alloc(8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(malloc->Realloc(block, static_cast<SIZE_T>(-4)), nullptr);
    EXPECT_EQ(malloc->GetSize(block), 8u) << "a refused Realloc keeps the block";
    // The refused Realloc left the block with the caller, so it still has to be freed here.
    malloc->Free(block);
    malloc->Release();
}

TEST_F(FolderBrowser, ForeignItemListsAreRefused)
{
    // Filled beforehand, so that the empty string below proves the failing call cleared the
    // buffer.
    char path[MAX_PATH] = "x";
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
    EXPECT_STREQ(path, "");
    // An item without its terminating zero.
    BYTE bytes[8] = {6, 0, 'a', 'b', 'c', 'd', 0, 0};
    // The leading size of 6 covers itself and the four letters, and a zero size ends the list. The
    // list's structure therefore holds, and the refusal is due to the unterminated text alone.
    EXPECT_FALSE(SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(bytes), path));
}

} // namespace
} // namespace lumo::test
