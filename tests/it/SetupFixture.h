// Shared helpers of the setup description, registry and shortcut tests: a
// scratch folder made the current folder, and a log that the tests read.
#pragma once

#include <base/LogFile.h>
#include <platform/paths.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>
#include <win/kernel.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumo::test {

// Each test runs in a fresh scratch folder (as the setup program runs in
// its own folder) with the current log going to a file of its own.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = MakeScratchFolder("setup");
        ASSERT_TRUE(SetCurrentDirectory(platform::WindowsPathOf(folder_).c_str()));
        log_path_ = folder_ / "log.txt";
        ASSERT_TRUE(log_.Open(platform::WindowsPathOf(log_path_).c_str(), false));
        g_pCurrentLog = &log_;
    }
    void TearDown() override
    {
        g_pCurrentLog = nullptr;
        log_.Close();
    }

    void WriteFile(const std::string& name, const std::string& text)
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    std::vector<std::string> LogLines()
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(log_path_));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder_;
    std::filesystem::path log_path_;
    LogFile log_;
};

} // namespace lumo::test
