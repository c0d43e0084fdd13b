/*
 * Gives each fuzz process a private root folder, steers the platform layer into it through
 * environment variables, and turns inputs into files below it. FreshScratch runs SetUpProcess
 * itself, so a target calls that directly only when something must be initialized before the first
 * input.
 */
#include "FuzzSupport.h"

#include <platform/paths.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace lumo::fuzz {
namespace {

std::filesystem::path& Root()
{
    // Constructed on first use, which comes before SetUpProcess registers its exit handler; exit
    // runs in reverse order, so the handler still finds the path intact.
    static std::filesystem::path root;
    return root;
}

} // namespace

void SetUpProcess()
{
    if (!Root().empty())
        return;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lumo-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        std::abort();
    Root() = pattern;
    for (const char* folder : {"machine", "tmp", "run"})
        std::filesystem::create_directories(Root() / folder);
    // Sets mode 0700 whatever the umask left, as a runtime folder must belong to its user alone.
    std::filesystem::permissions(Root() / "run", std::filesystem::perms::owner_all);
    setenv("LUMO_MACHINE_ROOT", (Root() / "machine").c_str(), 1);
    setenv("TMPDIR", (Root() / "tmp").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (Root() / "run").c_str(), 1);
    setenv("LUMO_BACKEND", "headless", 1);
    // The root goes with the process; a crash leaves it for a look.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Root(), ignored);
    });
}

std::filesystem::path FreshScratch()
{
    SetUpProcess();
    const std::filesystem::path folder = Root() / "tmp" / "scratch";
    std::error_code ignored;
    // An earlier input may have taken away the owner's rights, which would stop remove_all. Errors
    // are ignored because the folder does not exist on the first call.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Windows(const std::filesystem::path& host)
{
    return platform::WindowsPathOf(host);
}

// With default name "main.ini", the input "a\n#file b\nc" gives {"main.ini", "a\n"} and {"b",
// "c"}. The default file is present even when empty.
std::vector<std::pair<std::string, std::string>> SplitFiles(std::string_view input, const std::string& default_name)
{
    constexpr std::string_view kMarker = "#file ";
    std::vector<std::pair<std::string, std::string>> files;
    std::string name = default_name;
    size_t start = 0;
    for (;;) {
        size_t at = input.find(kMarker, start);
        // A marker counts only at the start of the input or of a line; one in mid-line stays
        // content.
        while (at != std::string_view::npos && at != 0 && input[at - 1] != '\n')
            at = input.find(kMarker, at + 1);
        files.emplace_back(name, std::string(input.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos)
            break;
        const size_t end = input.find('\n', at);
        name = std::string(input.substr(at + kMarker.size(), end == std::string_view::npos ? end
                                                                                            : end - at - kMarker.size()));
        start = end == std::string_view::npos ? input.size() : end + 1;
    }
    return files;
}

void WriteFiles(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files)
{
    for (const auto& [name, bytes] : files) {
        // Such names could lead out of the folder or fail to open.
        if (name.empty() || name.size() > 64 || name.find_first_of("/\\:") != std::string::npos || name == "." ||
            name == "..")
            continue;
        // Truncating lets a later file of the same name replace an earlier one, so a target can
        // put a default first and let the input override it.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
}

} // namespace lumo::fuzz
