/*
 * Settles on a given folder or a newly made temporary one, and returns it as an absolute path.
 */
#include <bench_support/WorkFolder.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace bench {

std::filesystem::path WorkFolder(const std::filesystem::path& given, const std::string& name, bool& fresh)
{
    fresh = given.empty();
    std::filesystem::path folder = given;
    if (fresh) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real name.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "%s: cannot make a work folder\n", name.c_str());
            std::exit(1);
        }
        folder = pattern;
    }
    // An absolute path stays right if the working directory changes later.
    folder = std::filesystem::absolute(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace bench
