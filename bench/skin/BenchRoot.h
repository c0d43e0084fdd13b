// What the skin benchmarks share: a private machine root for the run, with
// a copy of the built default skin (font files included), removed at the
// end, and the engine's data folder of a host folder.
#pragma once

#include <platform/paths.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class BenchRoot {
public:
    // Makes /tmp/<name>.XXXXXX with the machine root and the skin copy in
    // it; Ok() tells whether it could.
    explicit BenchRoot(const char* name)
    {
        std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        ::setenv("LUMO_MACHINE_ROOT", (m_root / "machine").c_str(), 1);
        ::setenv("LUMO_MSGBOX_ANSWER", "ok", 1);
        std::filesystem::create_directories(Skin());
        for (const auto& entry : std::filesystem::directory_iterator(LUMO_SKIN_DEFAULT_DIR))
            std::filesystem::copy_file(entry.path(), Skin() / entry.path().filename());
    }
    ~BenchRoot()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    BenchRoot(const BenchRoot&) = delete;
    BenchRoot& operator=(const BenchRoot&) = delete;

    bool Ok() const { return !m_root.empty(); }
    std::filesystem::path Skin() const { return m_root / "skin"; }

private:
    std::filesystem::path m_root;
};

// The Windows path of a host folder, with the trailing backslash the
// engine's data folder takes.
inline std::string DataFolder(const char* host)
{
    std::string folder = platform::WindowsPathOf(host);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}
