// The include graph of src/: a module includes only the headers of modules
// below it (the order of the root CMakeLists.txt), and within a module no
// component (a header and its source, by file name) reaches itself again
// through its includes. The two circles that the MFC classes' own interface
// makes (a bitmap is made compatible with a device context that selects
// bitmaps; a window ends the application whose main window it is) are the
// only ones allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The modules, lowest first.
const std::vector<std::string> kModules = {
    "platform/kernel", "platform/registry", "platform/shell", "platform/gdi", "platform/user", "platform/controls",
    "platform/mfc",    "base",              "ufs",            "it",           "starter",       "lumo_mfc",
    "ins",
};

const std::set<std::set<std::string>> kAllowedCircles = {{"CBitmap", "CDC"}, {"CWinApp", "CWnd"}};

struct Source {
    std::string module;
    std::string component; // the file name without its extension
    std::vector<std::string> includes;
};

std::vector<Source> ReadSources(const fs::path& src, std::map<std::string, std::string>& header_module)
{
    std::vector<Source> sources;
    const std::regex include_line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (const std::string& module : kModules) {
        const fs::path root = src / module;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            const std::string relative = fs::relative(path, root).generic_string();
            if (relative.rfind("include/", 0) == 0)
                header_module[relative.substr(8)] = module;
            Source source{module, path.stem().string(), {}};
            std::ifstream in(path);
            std::smatch match;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, match, include_line))
                    source.includes.push_back(match[1]);
            sources.push_back(std::move(source));
        }
    }
    return sources;
}

TEST(IncludeGraph, ModulesIncludeOnlyModulesBelowThem)
{
    std::map<std::string, std::string> header_module;
    const std::vector<Source> sources = ReadSources(fs::path(LUMO_SOURCE_DIR) / "src", header_module);
    ASSERT_FALSE(sources.empty());
    auto rank = [](const std::string& module) {
        return std::find(kModules.begin(), kModules.end(), module) - kModules.begin();
    };
    for (const Source& source : sources)
        for (const std::string& header : source.includes) {
            auto owner = header_module.find(header);
            if (owner == header_module.end())
                continue; // a private header of the module, or a library's
            EXPECT_LE(rank(owner->second), rank(source.module))
                << source.module << "/" << source.component << " includes " << header << " of " << owner->second;
        }
}

TEST(IncludeGraph, NoCirclesInsideAModule)
{
    std::map<std::string, std::string> header_module;
    const std::vector<Source> sources = ReadSources(fs::path(LUMO_SOURCE_DIR) / "src", header_module);
    for (const std::string& module : kModules) {
        std::map<std::string, std::set<std::string>> edges;
        for (const Source& source : sources)
            if (source.module == module)
                edges[source.component];
        for (const Source& source : sources) {
            if (source.module != module)
                continue;
            for (const std::string& header : source.includes) {
                const std::string stem = fs::path(header).stem().string();
                if (stem != source.component && edges.count(stem))
                    edges[source.component].insert(stem);
            }
        }
        // Depth-first search for back edges.
        std::map<std::string, int> state;
        std::vector<std::string> stack;
        std::function<void(const std::string&)> visit = [&](const std::string& node) {
            state[node] = 1;
            stack.push_back(node);
            for (const std::string& next : edges[node]) {
                if (state[next] == 1) {
                    std::vector<std::string> circle(std::find(stack.begin(), stack.end(), next), stack.end());
                    const std::set<std::string> members(circle.begin(), circle.end());
                    if (!kAllowedCircles.count(members)) {
                        std::string text;
                        for (const std::string& c : circle)
                            text += c + " -> ";
                        ADD_FAILURE() << module << ": " << text << next;
                    }
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
            stack.pop_back();
            state[node] = 2;
        };
        for (const auto& [node, _] : edges)
            if (state[node] == 0)
                visit(node);
    }
}

} // namespace
