// Helpers of the base tests: a log file in a scratch folder that is the
// current log for the duration of a test, and reading back its lines.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <platform/paths.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <base/LogFile.h>

namespace lumo::test {

inline std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Opens a fresh log and makes it the current log; restores the previous
// current log afterwards.
class ScopedCurrentLog {
public:
    ScopedCurrentLog() : host_(MakeScratchFolder("log") / "log.txt"), previous_(g_pCurrentLog)
    {
        log_.Open(platform::WindowsPathOf(host_).c_str(), false);
        g_pCurrentLog = &log_;
    }
    ~ScopedCurrentLog() { g_pCurrentLog = previous_; }

    std::vector<std::string> Lines() const { return ReadLines(host_); }
    LogFile& log() { return log_; }

private:
    std::filesystem::path host_;
    LogFile log_;
    LogFile* previous_;
};

} // namespace lumo::test
