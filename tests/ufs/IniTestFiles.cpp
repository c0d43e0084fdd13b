/*
 * Gives tests a scratch folder whose files the test reads and writes by host path, while the code
 * under test reaches the same files by Windows path. Two capture functions run a piece of code and
 * hand back its diagnostics: one diverts standard error, the other makes a log file in such a
 * folder the current log and reads it back afterwards.
 */
#include "IniTestFiles.h"

#include <base/Exception.h>
#include <base/LogFile.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace lumo::test {

IniFolder::IniFolder(const char* hint)
{
    std::filesystem::path host = MakeScratchFolder(hint);
    host_ = host.string();
    windows_ = platform::WindowsPathOf(host);
}

std::string IniFolder::Path(const std::string& name) const
{
    return windows_ + "\\" + name;
}

void IniFolder::Put(const std::string& name, const std::string& bytes) const
{
    std::ofstream(host_ + "/" + name, std::ios::binary) << bytes;
}

std::string IniFolder::Get(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string; Exists tells a missing file from an
    // empty one.
    std::ifstream in(host_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IniFolder::Exists(const std::string& name) const
{
    return std::filesystem::exists(host_ + "/" + name);
}

std::string IniFolder::Listing() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host_))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so sorting is what lets a test compare the result
    // with a fixed text.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names)
        listing += name + "\n";
    return listing;
}

std::string StderrOf(const std::function<void()>& code)
{
    std::fflush(stderr);
    testing::internal::CaptureStderr();
    code();
    std::fflush(stderr);
    return testing::internal::GetCapturedStderr();
}

std::vector<std::string> ReportsOfThrow(const std::function<void()>& code)
{
    IniFolder folder("reports");
    LogFile log;
    EXPECT_TRUE(log.Open(folder.Path("log.txt").c_str(), false));
    LogFile* previous = g_pCurrentLog;
    g_pCurrentLog = &log;
    bool thrown = false;
    try {
        code();
    } catch (const Exception&) {
        thrown = true;
    }
    // The global pointer goes back before log, a local object, is closed and destroyed.
    g_pCurrentLog = previous;
    log.Close();
    EXPECT_TRUE(thrown);

    std::vector<std::string> reports;
    std::istringstream lines(folder.Get("log.txt"));
    // Without the marker find gives npos and the whole line is kept.
    for (std::string line; std::getline(lines, line);)
        reports.push_back(line.substr(0, line.find(" ( CODE: ")));
    return reports;
}

} // namespace lumo::test
