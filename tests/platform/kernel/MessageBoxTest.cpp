/*
 * Follows message boxes through two hooks: a transcript file named by an environment variable, and
 * a presenter that supplies the answer. Both are process-wide, so the test switches them off again
 * itself.
 */
#include <platform/message_box.h>

#include <win/msgbox.h>

#include <gtest/gtest.h>

#include <test_support/TestRoot.h>

#include <cstdlib>

namespace {

TEST(MessageBoxTest, TranscriptKeepsEveryBoxAndAPresenterReplacesTheAnswer)
{
    auto transcript = lumo::test::MakeScratchFolder("boxes") / "transcript.txt";
    ::setenv("LUMO_MSGBOX_TRANSCRIPT", transcript.c_str(), 1);
    // Line breaks, a tab and a backslash must come back unchanged from the transcript.
    const char* text = "Not enough disk space\n\nPlease free\tat least 1 MB \\ or more";
    EXPECT_EQ(MessageBox(nullptr, text, "Unexpected problem", MB_OK), IDOK);

    std::string seen;
    platform::SetMessageBoxPresenter([&](HWND, std::string_view t, std::string_view caption, UINT) {
        seen = std::string(caption) + "|" + std::string(t);
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBox(nullptr, "Installer is already running\nClosing this session.", "setup",
                         MB_OKCANCEL | MB_ICONWARNING),
              IDCANCEL);
    // The presenter writes to the local variable seen, so it must be gone before the test returns.
    platform::SetMessageBoxPresenter({});
    ::unsetenv("LUMO_MSGBOX_TRANSCRIPT");
    EXPECT_EQ(MessageBox(nullptr, "not recorded", "x", MB_OK), IDOK);
    EXPECT_EQ(seen, "setup|Installer is already running\nClosing this session.");

    auto records = platform::ReadMessageBoxTranscript(transcript);
    // The third box came after the variable was removed, so it leaves no record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].caption, "Unexpected problem");
    EXPECT_EQ(records[0].text, text);
    EXPECT_EQ(records[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(records[1].text, "Installer is already running\nClosing this session.");
    EXPECT_EQ(records[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
}

} // namespace
