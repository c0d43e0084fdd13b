/*
 * Checks that constructing an Exception is what reports it: one line goes to g_pCurrentLog, except
 * for the silent kind, and the report kind also reaches the user through g_pReportSink or, without
 * a sink, a message box. Scoped guards swap both globals in most tests. Operation and Caller form
 * a two-layer chain on the catching macros, so the log shows how a failure gains a line at each
 * level.
 */
#include <base/Exception.h>
#include <base/ReportSink.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <platform/message_box.h>
#include <win/msgbox.h>

#include "LogTestSupport.h"

using lumo::test::ScopedCurrentLog;

namespace {

class RecordingSink : public ReportSink {
public:
    void Show(const char* text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

// Puts a sink, or null for none, into the global and restores the earlier one at scope end. It
// does not own the sink, so the sink must be declared before it and outlive it.
class ScopedSink {
public:
    explicit ScopedSink(ReportSink* sink) : previous_(g_pReportSink) { g_pReportSink = sink; }
    ~ScopedSink() { g_pReportSink = previous_; }

private:
    ReportSink* previous_;
};

struct ReportCase {
    int kind;
    const char* text;
    const char* expected; // null: no line at all
};

TEST(Exception, ReportLineForEachKind)
{
    const ReportCase cases[] = {
        {EK_INTERNAL, nullptr, "<INTERNAL> not provided ( CODE: src/x.cpp, LINE: 42 )"},
        {EK_EXTERNAL, "UFSFileB::Read( ) failed", "<EXTERNAL> UFSFileB::Read( ) failed ( CODE: src/x.cpp, LINE: 42 )"},
        {EK_WARNING, "careful", "<WARNING> careful ( CODE: src/x.cpp, LINE: 42 )"},
        {EK_REPORT, "shown", "<ERROR REPORT> shown ( CODE: src/x.cpp, LINE: 42 )"},
        {7, "odd kind", "<> odd kind ( CODE: src/x.cpp, LINE: 42 )"},
        {-1, "negative kind", "<> negative kind ( CODE: src/x.cpp, LINE: 42 )"},
        // The text is an argument of the report, never a format of its own.
        {EK_EXTERNAL, "100% %s %d %n", "<EXTERNAL> 100% %s %d %n ( CODE: src/x.cpp, LINE: 42 )"},
        {EK_SILENT, "quiet", nullptr},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.kind);
        RecordingSink sink;
        ScopedSink scoped_sink(&sink);
        ScopedCurrentLog log;
        Exception(c.kind, c.text, "src/x.cpp", 42);
        const auto lines = log.Lines();
        if (c.expected == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.expected});
        }
        // Only the report kind puts the bare text in front of the user.
        if (c.kind == EK_REPORT)
            EXPECT_EQ(sink.shown, std::vector<std::string>{c.text});
        else
            EXPECT_TRUE(sink.shown.empty());
    }
}

TEST(Exception, ReportKindWithoutSinkUsesTheStandardMessageBox)
{
    const auto transcript = lumo::test::MakeScratchFolder("box") / "transcript";
    // Set before the Exception, which shows the box, and unset before the assertions, since a
    // failing ASSERT_EQ returns at once and would leave it set for later tests.
    setenv("LUMO_MSGBOX_TRANSCRIPT", transcript.c_str(), 1);
    ScopedSink no_sink(nullptr);
    ScopedCurrentLog log;
    Exception(EK_REPORT, "disk gone", "a.cpp", 7);
    unsetenv("LUMO_MSGBOX_TRANSCRIPT");

    const auto boxes = platform::ReadMessageBoxTranscript(transcript);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "<ERROR REPORT> disk gone ( CODE: a.cpp, LINE: 7 )");
    // The low four bits hold the button choice; icon flags lie above them and are not compared.
    EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A log without a file prints to standard output, so the capture shows that a null log does not
// fall back the same way.
TEST(Exception, NothingIsWrittenWithoutACurrentLog)
{
    LogFile* previous = g_pCurrentLog;
    g_pCurrentLog = nullptr;
    testing::internal::CaptureStdout();
    Exception(EK_EXTERNAL, "lost", "a.cpp", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    g_pCurrentLog = previous;
}

// An operation written with the catching convention.
void Operation(int how)
{
    try {
        if (how == 0)
            LUMO_THROW(EK_INTERNAL, nullptr);
        if (how == 1)
            throw std::runtime_error("foreign");
    }
    // The macro logs a new line and raises again: an Exception becomes EXTERNAL, a foreign failure
    // INTERNAL. The percent sign in the argument must survive, so the finished text may not be
    // formatted twice.
    LUMO_CATCH_RAISE("Thing::Do( ) file [%s] failed", "a%b.txt")
}

void Caller()
{
    try {
        Operation(0);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "Caller failed")
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The size check comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Exception, EachLayerAddsOneLineInnermostFirst)
{
    ScopedCurrentLog log;
    EXPECT_THROW(Caller(), Exception);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // With position 0, rfind matches only at the start, which leaves the source path and line
    // number out of this comparison.
    EXPECT_EQ(lines[0].rfind("<INTERNAL> not provided ( CODE: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("<EXTERNAL> Thing::Do( ) file [a%b.txt] failed ( CODE: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("<EXTERNAL> Caller failed ( CODE: ", 0), 0u) << lines[2];
    for (const auto& line : lines)
        EXPECT_NE(line.find("ExceptionTest.cpp, LINE: "), std::string::npos) << line;
    EXPECT_TRUE(EndsWith(lines[0], " )"));
}

TEST(Exception, ForeignFailureBecomesInternalWithTheOperationText)
{
    ScopedCurrentLog log;
    EXPECT_THROW(Operation(1), Exception);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("<INTERNAL> Thing::Do( ) file [a%b.txt] failed ( CODE: ", 0), 0u) << lines[0];
}

TEST(ShowErrorText, GoesToTheSinkOnlyWhenOneIsSet)
{
    RecordingSink sink;
    {
        ScopedSink none(nullptr);
        ShowErrorText("nobody sees this");
    }
    {
        ScopedSink scoped(&sink);
        ShowErrorText("\n\nInstall failed");
    }
    // The first text is dropped, not kept for a later sink; leading line breaks arrive unchanged.
    EXPECT_EQ(sink.shown, std::vector<std::string>{"\n\nInstall failed"});
}

} // namespace
