/*
 * Checks what ShellExecute hands to the command named in LUMO_OPEN_COMMAND. The fixture installs a
 * script there that records its arguments, one per line, and a test calls Open and then compares
 * Record with what it expects.
 */
#include <platform/paths.h>
#include <test_support/TestRoot.h>
#include <win/kernel.h>
#include <win/shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace {

// An opener that writes each of its arguments on a line of its own.
class RecordingOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = lumo::test::MakeScratchFolder("opener");
        record_ = folder_ / "record.txt";
        auto script = folder_ / "opener.sh";
        // Written under another name and then moved, so the record appears only when it is
        // complete and Record cannot read half of it.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
                              << ".part'\nmv '" << record_.string() << ".part' '" << record_.string() << "'\n";
        ::chmod(script.c_str(), 0755);
        setenv("LUMO_OPEN_COMMAND", script.c_str(), 1);
    }
    void TearDown() override { unsetenv("LUMO_OPEN_COMMAND"); }

    // What the opener received; ShellExecute does not wait for it.
    std::string Record()
    {
        // Polls for up to 200 times 10 ms, about 2 seconds; after that the text is simply empty
        // and the comparison fails.
        for (int i = 0; i < 200 && !std::filesystem::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::stringstream text;
        text << in.rdbuf();
        // Removed so that the next call waits for a new record instead of reading this one again.
        std::filesystem::remove(record_);
        return text.str();
    }

    std::filesystem::path folder_;
    std::filesystem::path record_;
};

INT_PTR Open(const char* what)
{
    return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", what, nullptr, nullptr, 1));
}

TEST_F(RecordingOpener, OpensFoldersByHostPathAndAddressesAsTheyAre)
{
    ASSERT_TRUE(CreateDirectory("C:\\Start Menu Folder", nullptr));
    // ShellExecute reports success as a value above 32. Other letter case and a trailing backslash
    // must still lead to the folder's real host path.
    EXPECT_GT(Open("c:\\start menu folder\\"), 32);
    EXPECT_EQ(Record(), platform::HostPathOf("C:\\Start Menu Folder")->string() + "\n");

    // Shell metacharacters reach the opener untouched, as one argument.
    const char* address = "http://example.invalid/a b?x=1;touch /tmp/x&y=$(id)`id`";
    EXPECT_GT(Open(address), 32);
    EXPECT_EQ(Record(), std::string(address) + "\n");
}

TEST_F(RecordingOpener, RefusesWhatItCannotOpen)
{
    EXPECT_EQ(Open("C:\\No Such Folder"), SE_ERR_FNF);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "print", "C:\\", nullptr, nullptr, 1)),
              SE_ERR_NOASSOC);
    // Replaces the command set in SetUp with one that does not exist; TearDown unsets the variable
    // either way.
    setenv("LUMO_OPEN_COMMAND", (folder_ / "missing-opener").c_str(), 1);
    EXPECT_EQ(Open("C:\\"), SE_ERR_FNF);
}

} // namespace
