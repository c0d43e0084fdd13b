// The standard message box shown by the layer: keys and the OK button answer
// it, the auto-answer setting answers at once, and every box is written to
// standard error (headless) and to the transcript.
#include "Fixture.h"

#include <platform/message_box.h>
#include <test_support/TestRoot.h>
#include <win/msgbox.h>

#include <cstdlib>
#include <string>

namespace lumo::test {
namespace {

namespace hl = platform::headless;

class MessageBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        transcript_ = MakeScratchFolder("msgbox") / "transcript.txt";
        // Set after the base SetUp and removed in TearDown, so each test reads only the boxes it
        // showed itself.
        setenv("LUMO_MSGBOX_TRANSCRIPT", transcript_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("LUMO_MSGBOX_TRANSCRIPT");
        ControlsTest::TearDown();
    }
    // The box on the screen, or null.
    static HWND Box() { return FindWindow("PlatformDialog", nullptr); }
    // Runs `act` once, when the box is up and the loop has nothing to do.
    void WhenShown(std::function<void(HWND)> act)
    {
        // MessageBox does not return until the box is answered, so the answer has to come from
        // inside its loop, through this hook. The hook copies act because it outlives this call;
        // locals that act captures by reference must live until MessageBox returns.
        hl::SetIdleHook([this, act] {
            HWND box = Box();
            if (box && !acted_) {
                // Set before act runs, so that a hook entered again from within act does not
                // answer twice. It stays true afterwards: a second box in the same test needs
                // acted_ cleared first.
                acted_ = true;
                act(box);
            }
        });
    }

    std::filesystem::path transcript_;
    bool acted_ = false;
};

struct KeyCase {
    const char* name;
    UINT type;
    UINT vk;
    int answer;
};

// ControlsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MessageBoxKeys : public MessageBoxTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, AnswerTheBox)
{
    const KeyCase& c = GetParam();
    WhenShown([&](HWND) { hl::Key(c.vk); });
    EXPECT_EQ(MessageBox(nullptr, "Some text", "Caption", c.type), c.answer);
    // Shows that the answer came through the key and not from a box that closed by itself.
    EXPECT_TRUE(acted_);
    EXPECT_EQ(Box(), nullptr);
}

// Enter gives the first button. Escape gives Cancel where there is one, No in a Yes/No box, and OK
// when that is the only button.
INSTANTIATE_TEST_SUITE_P(Box, MessageBoxKeys,
                         testing::Values(KeyCase{"EnterOnOk", MB_OK, VK_RETURN, IDOK},
                                         KeyCase{"EscapeOnOk", MB_OK, VK_ESCAPE, IDOK},
                                         KeyCase{"EnterOnOkCancel", MB_OKCANCEL, VK_RETURN, IDOK},
                                         KeyCase{"EscapeOnOkCancel", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
                                         KeyCase{"EnterOnYesNo", MB_YESNO, VK_RETURN, IDYES},
                                         KeyCase{"EscapeOnYesNo", MB_YESNO, VK_ESCAPE, IDNO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, ModalOverItsOwnerAndClosedByTheOkButton)
{
    HWND owner = MakeParent(100, 100, 400, 300);
    HWND field = MakeEdit(owner, 0, "", 10, 10, 200, 24);
    // Gives the field the focus beforehand, so that the check after the box can tell whether the
    // focus came back to it.
    SetFocus(field);
    bool owner_disabled = false;
    WhenShown([&](HWND box) {
        // Has to be read while the box is up, because the owner is enabled again by the time
        // MessageBox returns.
        owner_disabled = !IsWindowEnabled(owner);
        RECT r{};
        GetWindowRect(box, &r);
        // The single OK button sits in the middle of the bottom row.
        hl::Click((r.left + r.right) / 2, r.bottom - 12 - 11);
    });
    testing::internal::CaptureStderr();
    int answer = MessageBox(owner, "Installer is already running\nClosing this session.", "Setup", MB_OK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(owner_disabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), field);
    // On standard error the line break in the text is written as a backslash and an n, which keeps
    // a box on one line; the transcript below gives back the real line break.
    EXPECT_NE(err.find("controls: message box \"Setup\": Installer is already running\\nClosing this session.\n"),
              std::string::npos)
        << err;
    auto records = platform::ReadMessageBoxTranscript(transcript_);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Setup");
    EXPECT_EQ(records[0].text, "Installer is already running\nClosing this session.");
}

TEST_F(MessageBoxTest, YesNoBoxIsAnsweredByItsButtons)
{
    WhenShown([&](HWND box) {
        RECT r{};
        GetWindowRect(box, &r);
        // The two buttons sit right-aligned along the bottom, No last.
        hl::Click(r.right - 12 - 37, r.bottom - 12 - 11);
    });
    EXPECT_EQ(MessageBox(nullptr, "Remove Aurora?", "Uninstall", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Without this the hook would take the second box as already answered, and MessageBox would
    // wait for an answer.
    acted_ = false;
    WhenShown([&](HWND box) {
        RECT r{};
        GetWindowRect(box, &r);
        // Lands at r.right - 137, one button and one gap left of the click on No at r.right - 49.
        hl::Click(r.right - 2 * (12 + 75) + 37, r.bottom - 12 - 11);
    });
    EXPECT_EQ(MessageBox(nullptr, "Remove Aurora?", "Uninstall", MB_YESNO | MB_ICONQUESTION), IDYES);
}

TEST_F(MessageBoxTest, AutoAnswerAnswersAtOnce)
{
    // Stays false only if no box ever waits in the loop; this hook takes the place of WhenShown.
    bool idle = false;
    hl::SetIdleHook([&] { idle = true; });
    // The variable is changed between calls, so it has to be read anew for each box. An answer the
    // box lacks is mapped to its counterpart: cancel and no stand for each other, as do ok and
    // yes, and a box with only OK gives IDOK.
    setenv("LUMO_MSGBOX_ANSWER", "cancel", 1);
    EXPECT_EQ(MessageBox(nullptr, "Continue?", "Question", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Done.", "Info", MB_OK), IDOK);  // no Cancel to give
    EXPECT_EQ(MessageBox(nullptr, "Remove?", "Question", MB_YESNO), IDNO);
    setenv("LUMO_MSGBOX_ANSWER", "ok", 1);
    EXPECT_EQ(MessageBox(nullptr, "Continue?", "Question", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Remove?", "Question", MB_YESNO), IDYES);
    setenv("LUMO_MSGBOX_ANSWER", "no", 1);
    EXPECT_EQ(MessageBox(nullptr, "Remove?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Continue?", "Question", MB_OKCANCEL), IDCANCEL);
    setenv("LUMO_MSGBOX_ANSWER", "yes", 1);
    EXPECT_EQ(MessageBox(nullptr, "Remove?", "Question", MB_YESNO), IDYES);
    unsetenv("LUMO_MSGBOX_ANSWER");
    EXPECT_FALSE(idle);
    // Boxes answered at once are recorded too: three for cancel, two for ok, two for no and one
    // for yes.
    EXPECT_EQ(platform::ReadMessageBoxTranscript(transcript_).size(), 8u);
}

} // namespace
} // namespace lumo::test
