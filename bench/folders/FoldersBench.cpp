// Many files in one folder, every contender a whole process, several runs
// taking turns; median and minimum printed, ratios judged on the median.
//
//   bench_folders [--files N] [--runs N]
//
// Creating N files of 4 KiB (10,000 unless told otherwise) in one new
// folder through the kernel's runtime calls, as an extraction writes them:
// every new name is looked up without regard to case first. With the
// lookup's inotify cache, and without it (LUMO_INOTIFY=off, a setting for
// this benchmark and the tests), as on a file system where inotify cannot
// be used or its limits are reached. Target: at most 1.3 x the time with
// the cache.
//
// Removing the folder with RemoveFolderTree, against rm -rf of the same
// files. Target: at most 1.2 x rm -rf.
#include <bench_support/BenchProcess.h>
#include <bench_support/BenchStats.h>

#include <platform/paths.h>
#include <ufs/Folders.h>
#include <win/crt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace bench;

namespace {

// Creates count files of 4 KiB in the Windows folder, which exists.
int CreateChild(const std::string& folder, int count)
{
    const std::string data(4096, 'x');
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "File%05d.dat", i);
        const int fd = _open((folder + name).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                             _S_IREAD | _S_IWRITE);
        if (fd < 0 || _write(fd, data.data(), unsigned(data.size())) != int(data.size()) || _close(fd) != 0)
            return 1;
    }
    return 0;
}

int RemoveChild(const std::string& folder)
{
    RemoveFolderTree(folder.c_str());
    return FolderExists(folder.c_str()) ? 1 : 0;
}

// The time of a child run with LUMO_INOTIFY set to off, or left as it is.
double TimeCreate(const std::vector<std::string>& args, bool watches_off)
{
    if (watches_off)
        setenv("LUMO_INOTIFY", "off", 1);
    const double t = TimeProcess(args);
    unsetenv("LUMO_INOTIFY");
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child-create") == 0)
        return CreateChild(argv[2], std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--child-remove") == 0)
        return RemoveChild(argv[2]);

    int files = 10000, runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--files" && i + 1 < argc)
            files = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::cerr << "usage: bench_folders [--files N] [--runs N]\n";
            return 2;
        }
    }
    const fs::path work = MakeWorkFolder("bench-folders");
    unsetenv("LUMO_INOTIFY");

    const fs::path folder = work / "Many";
    const std::string win_folder = platform::WindowsPathOf(folder) + "\\";
    const std::string self = SelfPath();
    const std::vector<std::string> create = {self, "--child-create", win_folder, std::to_string(files)};
    enum { kWatched, kStamped, kRemoveTree, kRmRf, kCount };
    std::vector<std::vector<double>> times(kCount);
    // One round untimed to warm the loader and the file system, then the
    // timed rounds. Each creation fills a new folder, which one of the
    // removals then empties.
    for (int round = -1; round < runs; ++round) {
        auto keep = [&](int which, double t) {
            if (round >= 0)
                times[which].push_back(t);
        };
        // Each creation starts with nothing left to write back; each removal
        // follows its creation at once, as the starter removes its
        // temporary folder (files already on disk cost both removals far
        // more, in the file system, and alike).
        fs::create_directory(folder);
        ::sync();
        keep(kWatched, TimeCreate(create, false));
        keep(kRemoveTree, TimeProcess({self, "--child-remove", win_folder}));
        fs::create_directory(folder);
        ::sync();
        keep(kStamped, TimeCreate(create, true));
        keep(kRmRf, TimeProcess({"rm", "-rf", folder.string()}));
    }

    std::printf("%d files of 4 KiB in one folder, whole processes, %d run%s each (seconds):\n", files, runs,
                runs == 1 ? "" : "s");
    const char* names[kCount] = {"create, inotify cache", "create, LUMO_INOTIFY=off", "RemoveFolderTree",
                                 "rm -rf"};
    std::vector<Summary> s;
    for (int i = 0; i < kCount; ++i) {
        s.push_back(Summarize(times[i]));
        PrintTimes(names[i], s.back());
    }
    std::printf("ratios (median, min):\n");
    PrintRatio("create without / with the inotify cache", s[kStamped], s[kWatched], 1.3);
    PrintRatio("RemoveFolderTree / rm -rf", s[kRemoveTree], s[kRmRf], 1.2);
    fs::remove_all(work);
    return 0;
}
