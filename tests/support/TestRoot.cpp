/*
 * Gives the test process a private folder tree and points the environment at it. A static
 * initializer calls Instance(), whose constructor makes the tree and exports its paths; TestRoot()
 * and MakeScratchFolder() then hand out paths below it, and the destructor clears it away.
 */
#include <test_support/TestRoot.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lumo::test {
namespace {

struct ProcessTestRoot {
    std::filesystem::path root;
    pid_t owner = 0;

    ProcessTestRoot()
    {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp writes the final name over the six X characters, so the pattern must be a
        // writable string.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/lumo-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        owner = getpid();
        std::filesystem::create_directories(root / "machine");
        std::filesystem::create_directories(root / "tmp");
        std::filesystem::create_directories(root / "run");
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
        setenv("LUMO_MACHINE_ROOT", (root / "machine").c_str(), 1);
        // Must come after TMPDIR was read above as the base, since this replaces it.
        setenv("TMPDIR", (root / "tmp").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        // The last argument 0 keeps a backend the caller has already chosen.
        setenv("LUMO_BACKEND", "headless", 0);
    }

    ~ProcessTestRoot()
    {
        // Children forked by a test inherit this object; only the process
        // that made the folder removes it.
        if (getpid() != owner)
            return;
        const char* keep = std::getenv("LUMO_KEEP_TEST_ROOT");
        if (keep && *keep == '1')
            return;
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root, ignored);
    }
};

ProcessTestRoot& Instance()
{
    static ProcessTestRoot instance;
    return instance;
}

// Made before main() so that nothing in the process sees the user's own
// machine root or temporary folder.
[[maybe_unused]] const bool made_early = (Instance(), true);

} // namespace

std::filesystem::path TestRoot()
{
    return Instance().root;
}

std::filesystem::path MakeScratchFolder(const char* hint)
{
    static std::atomic<int> counter{0};
    // The shared counter makes names differ even for equal hints: "run-0", then "run-1".
    auto folder = Instance().root / (std::string(hint) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace lumo::test
