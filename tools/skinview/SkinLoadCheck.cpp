#include "SkinLoadCheck.h"

#include "ScratchFolder.h"

#include <base/LogFile.h>
#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <platform/message_box.h>
#include <platform/paths.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace skinview {
namespace {

// A line of the engine's log without its kind and its source place.
std::string Reason(std::string line)
{
    if (line.starts_with("<EXTERNAL> "))
        line.erase(0, 11);
    if (const size_t code = line.rfind(" ( CODE: "); code != std::string::npos)
        line.erase(code);
    return line;
}

// Points the engine's log at a file of the scratch folder while it lives.
class EngineLog {
public:
    explicit EngineLog(const std::filesystem::path& file) : file_(file), previous_(g_pCurrentLog)
    {
        log_.Open(platform::WindowsPathOf(file_).c_str(), false);
        g_pCurrentLog = &log_;
    }
    ~EngineLog() { g_pCurrentLog = previous_; }
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;

    // A finding of the file with the first line logged since the last call:
    // the cause, which the lines after it (the calls it went through) only
    // repeat.
    void Take(const std::string& file, std::vector<Finding>& findings)
    {
        std::ifstream in(file_);
        std::string line, cause;
        size_t n = 0;
        for (; std::getline(in, line); ++n)
            if (n >= taken_ && cause.empty())
                cause = Reason(line);
        taken_ = n;
        findings.push_back({file, "-", "-", "the skin engine cannot load it" + (cause.empty() ? "" : ": " + cause)});
    }

private:
    std::filesystem::path file_;
    LogFile log_;
    LogFile* previous_;
    size_t taken_ = 0;
};

} // namespace

std::vector<Finding> LoadWithEngine(const std::string& skin_dir)
{
    std::vector<Finding> findings;
    const ScratchFolder scratch;
    if (scratch.path().empty())
        return {{"-", "-", "-", "no scratch folder for the skin engine's files"}};
    // Off screen, and the boxes the engine shows (a font file it cannot
    // add) answered at once: lint reports what the engine logs.
    setenv("LUMO_BACKEND", "headless", 1);
    platform::SetMessageBoxPresenter([](HWND, std::string_view, std::string_view, UINT) { return IDOK; });
    CLumoPaths::SetDataFolder(std::filesystem::absolute(skin_dir).string().c_str());
    CLumoPaths::SetVariablesFolder(scratch.path().string().c_str());
    {
        EngineLog log(scratch.path() / "engine-log.txt");
        CLumoFrameWnd frame;
        if (!frame.LoadSkin("face")) {
            log.Take(kMainTemplateFile, findings);
        } else {
            for (const char* file : kBoxTemplateFiles) {
                const std::string name = std::filesystem::path(file).stem().string();
                CLumoAttentionBoxWnd box;
                if (!box.LoadSkin(name.c_str()))
                    log.Take(file, findings);
            }
        }
    }
    platform::SetMessageBoxPresenter({});
    return findings;
}

} // namespace skinview
