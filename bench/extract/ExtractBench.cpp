// Extraction benchmark: ITArchive::ExtractAll of a generated product archive
// against its floor and against unzip and bsdtar, every contender a whole
// process started from nothing (page cache warm), several runs each taking
// turns; median and minimum printed, ratios judged on the median.
//
//   bench_extract [--smoke] [--runs N] [--size MIB] [--entries N] [--work DIR]
//
// The floor is the least any extraction of the archive must do in the
// fastest way the product could: read the archive into memory and inflate
// every entry in one call with libdeflate, checking its CRC, into one reused
// buffer, writing nothing. The archive (64 MiB in 200 entries unless told
// otherwise) holds text files that compress as the project's own sources and
// documents do, and incompressible files, built with mkpackage into a
// package as a real product archive is.
//
// Single-thread figures run every contender on one processor; ExtractAll
// also runs on four (or all there are, when fewer), where it inflates
// entries on several threads, against the same single-thread floor.
// Targets: ExtractAll at most 1.10 x the floor on one processor; on four,
// at most 0.60 x the floor for a product of hundreds of megabytes
// (--size 256). --smoke makes a 2 MiB archive and runs each once (ctest).
#include <bench_support/BenchProcess.h>
#include <bench_support/BenchStats.h>
#include "ExtractChildren.h"
#include "ProductData.h"

#include <it/ITEndBlock.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace bench;

namespace {

struct Options {
    bool smoke = false;
    fs::path work;
    int runs = 7;
    ProductShape shape;
};

Options ParseOptions(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--smoke") {
            opt.smoke = true;
            opt.runs = 1;
            opt.shape.total_bytes = 2u << 20;
            opt.shape.entries = 10;
        } else if (a == "--work" && more) {
            opt.work = argv[++i];
        } else if (a == "--runs" && more) {
            opt.runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--size" && more) {
            opt.shape.total_bytes = size_t(std::max(1, std::atoi(argv[++i]))) << 20;
        } else if (a == "--entries" && more) {
            opt.shape.entries = std::max(1, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: bench_extract [--smoke] [--runs N] [--size MIB] [--entries N] [--work DIR]\n";
            std::exit(2);
        }
    }
    return opt;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One contender: what it runs, on how many processors, and whether it
// extracts into the output folder (emptied before each run, not timed).
struct Contender {
    std::string name;
    std::vector<std::string> args;
    int cpus = 1;
    bool extracts = true;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child-extract") == 0)
        return ExtractChild(argv[2], argv[3], argv[4]);
    if (argc == 6 && std::strcmp(argv[1], "--child-memory") == 0)
        return MemoryChild(argv[2], argv[3], argv[4], argv[5]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--child-floor") == 0)
        return FloorChild(argv[2], argc == 4 ? argv[3] : nullptr);

    Options opt = ParseOptions(argc, argv);
    const bool own_work = opt.work.empty();
    opt.work = own_work ? MakeWorkFolder("bench-extract") : fs::absolute(opt.work);
    UseMachineRootIn(opt.work);

    const size_t largest = MakeProduct(opt.shape, TextCorpus(LUMO_SOURCE_DIR), opt.work / "product");
    fs::create_directories(opt.work / "setup");
    std::ofstream(opt.work / "setup" / "setup.ini") << "[PROGRAM]\n";
    std::ofstream(opt.work / "setup" / "setup.exe") << "not run";
    const fs::path package = opt.work / "package.exe";
    TimeProcess({MKPACKAGE_PATH, "--starter", "/proc/self/exe", "--setup", (opt.work / "setup").string(),
                 "--product", (opt.work / "product").string(), "--output", package.string()});
    std::string bytes = ReadAll(package);
    const ITEndBlock block =
        ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    const fs::path zip = opt.work / "product.zip";
    std::ofstream(zip, std::ios::binary).write(bytes.data() + block.SetupEnd(), block.product_size);
    bytes = std::string();
    std::printf("archive: %d entries, %.1f MiB unpacked, %.1f MiB packed (%.2f of the size), largest entry %.2f MiB\n",
                opt.shape.entries, double(opt.shape.total_bytes) / (1 << 20), double(block.product_size) / (1 << 20),
                double(block.product_size) / double(opt.shape.total_bytes), double(largest) / (1 << 20));

    const fs::path out = opt.work / "out";
    const std::string self = SelfPath();
    const std::string win_package = platform::WindowsPathOf(package);
    const std::string win_out = platform::WindowsPathOf(out) + "\\";
    const std::string product_end = std::to_string(block.ProductEnd());
    const int many = std::min(4, UsableCpus());
    std::vector<Contender> contenders = {
        {"floor: inflate in memory", {self, "--child-floor", zip.string()}, 1, false},
        {"inflate and write the files", {self, "--child-floor", zip.string(), out.string()}, 1},
        {"ExtractAll, 1 processor", {self, "--child-extract", win_package, product_end, win_out}, 1},
        {"ExtractAll, " + std::to_string(many) + " processors",
         {self, "--child-extract", win_package, product_end, win_out}, many},
        {"unzip -o -q", {"unzip", "-o", "-q", zip.string(), "-d", out.string()}, 1},
        {"bsdtar -xf", {"bsdtar", "-xf", zip.string(), "-C", out.string()}, 1},
    };
    // One round untimed to warm the page cache and the loader, then the
    // timed rounds; the contenders take turns, so that a change in the
    // machine's load affects them alike.
    std::vector<std::vector<double>> times(contenders.size());
    for (int round = -1; round < opt.runs; ++round)
        for (size_t i = 0; i < contenders.size(); ++i) {
            if (contenders[i].extracts) {
                fs::remove_all(out);
                fs::create_directories(out);
            }
            // What the contender before wrote is flushed first, so that its
            // writeback does not fall into this one's time.
            ::sync();
            const double t = TimeProcess(contenders[i].args, contenders[i].cpus);
            if (round >= 0)
                times[i].push_back(t);
        }

    std::printf("whole processes, %d run%s each (seconds):\n", opt.runs, opt.runs == 1 ? "" : "s");
    std::vector<Summary> s;
    for (size_t i = 0; i < contenders.size(); ++i) {
        s.push_back(Summarize(times[i]));
        PrintTimes(contenders[i].name, s.back());
    }
    enum { kFloor, kWriteFloor, kOne, kMany, kUnzip, kBsdtar };
    const std::string on_many = std::to_string(many) + " processor" + (many == 1 ? "" : "s");
    std::printf("ratios (median, min):\n");
    PrintRatio("ExtractAll on " + on_many + " / floor", s[kMany], s[kFloor],
               opt.shape.total_bytes >= (256u << 20) ? 0.60 : 1.10);
    PrintRatio("ExtractAll on 1 processor / floor", s[kOne], s[kFloor]);
    PrintRatio("ExtractAll / inflate and write, 1 processor", s[kOne], s[kWriteFloor]);
    PrintRatio("ExtractAll / bsdtar, 1 processor", s[kOne], s[kBsdtar], 1.00);
    PrintRatio("ExtractAll / unzip, 1 processor", s[kOne], s[kUnzip]);

    // Memory: ExtractAll's growth above the resident size of a process that
    // has extracted the setup archive already, against twice the largest
    // entry per inflating thread.
    const fs::path report = opt.work / "memory.txt";
    for (int cpus : {1, many}) {
        fs::remove_all(out);
        fs::create_directories(out);
        const ProcessRun run = RunProcess({self, "--child-memory", win_package, std::to_string(block.SetupEnd()),
                                           product_end, win_out},
                                          cpus, report.string());
        if (run.exit_code != 0)
            Fail("the memory run failed");
        long before = 0, peak = 0;
        std::ifstream(report) >> before >> peak;
        const double bound = double(2 * largest) / 1024;
        std::printf("peak memory of ExtractAll on %d processor%s: %ld KiB above the resident size before it;\n"
                    "  %.2f x twice the largest entry (%.0f KiB), bound: one per inflating thread (%s)\n",
                    cpus, cpus == 1 ? "" : "s", peak - before, double(peak - before) / bound, bound,
                    cpus == 1 ? "one thread" : "up to two per processor, at most 8");
    }

    if (own_work)
        fs::remove_all(opt.work);
    return 0;
}
