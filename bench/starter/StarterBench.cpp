// Starter benchmark: what the starter costs on the user's machine.
//
//   bench_starter [--smoke] [--runs N] [--work DIR] [--reference STARTER]
//
// Prints, for the built starter and (with --reference) another starter
// program, such as one built from an earlier version: the stripped size,
// the time from its start until the setup program it extracted has
// started, its peak resident memory while extracting a setup archive of
// 64 MiB in 200 entries, and the shared libraries it has loaded when the
// setup program starts. The setup program is a probe (SetupProbe.cpp) that
// reads these from /proc while the starter waits for it. Times are the best
// of N runs (default 5) of a package with a small setup archive; the ratio
// of the two starters' times is printed when a reference is given. --smoke
// uses a 2 MiB archive and one run (for ctest).
#include <bench_support/GeneratedFiles.h>
#include <bench_support/Spawn.h>
#include <bench_support/WorkFolder.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr long long kSizeTarget = 1 << 20;   // bytes, stripped
constexpr long kMemoryTargetKib = 6 * 1000;  // 6 MB
// The starter pauses this long after the extraction, before it starts the
// setup program.
constexpr double kPauseSeconds = 0.100;

struct Options {
    bool smoke = false;
    int runs = 5;
    fs::path work;
    fs::path reference;
    std::size_t large_bytes = 64u << 20;
    int large_entries = 200;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "bench_starter: " << what << "\n";
    std::exit(1);
}

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The size of the program without its symbols and debug information, or its
// plain size when `strip` is missing.
long long StrippedSize(const fs::path& program, const fs::path& work)
{
    fs::path stripped = work / "stripped";
    if (bench::Spawn({"strip", "-o", stripped.string(), program.string()}) != 0)
        return static_cast<long long>(fs::file_size(program));
    long long size = static_cast<long long>(fs::file_size(stripped));
    fs::remove(stripped);
    return size;
}

// A package around the starter whose setup archive holds the probe as
// setup.exe, setup.ini and data/ (extra_bytes of generated files in it).
fs::path MakePackage(const fs::path& starter, const fs::path& folder, std::size_t extra_bytes, int extra_entries)
{
    fs::remove_all(folder);
    fs::create_directories(folder / "setup" / "data");
    fs::copy_file(PROBE_PATH, folder / "setup" / "setup.exe");
    WriteText(folder / "setup" / "setup.ini", "[PROGRAM]\nName=Bench\n");
    WriteText(folder / "setup" / "data" / "face.bmp", std::string(4000, 'F'));
    if (extra_bytes)
        bench::WriteMixedFiles(folder / "setup" / "data" / "extra", extra_bytes, extra_entries);
    WriteText(folder / "product" / "Bench.scr", "screen saver");
    fs::path package = folder / "package.exe";
    if (bench::Spawn({MKPACKAGE_PATH, "--starter", starter.string(), "--setup", (folder / "setup").string(),
                      "--product", (folder / "product").string(), "--output", package.string()}) != 0)
        Fail("mkpackage failed for " + starter.string());
    fs::remove_all(folder / "setup");
    fs::remove_all(folder / "product");
    return package;
}

struct Run {
    double seconds_to_setup = 0;
    long peak_kib = 0;
    std::set<std::string> libraries;
};

// One run in a fresh machine root, from its "C:\Downloads".
Run RunPackage(const fs::path& package, const fs::path& folder)
{
    fs::remove_all(folder);
    fs::path downloads = folder / "machine" / "c" / "Downloads";
    fs::create_directories(downloads);
    fs::create_directories(folder / "tmp");
    fs::path copy = downloads / "package.exe";
    fs::copy_file(package, copy);
    fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
    fs::path report = folder / "probe.txt";
    setenv("LUMO_MACHINE_ROOT", (folder / "machine").c_str(), 1);
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    setenv("LUMO_BENCH_PROBE", report.c_str(), 1);
    fs::current_path(downloads);
    long long start = MonotonicNs();
    int status = bench::Spawn({copy.string()});
    fs::current_path(folder);
    if (status != 0)
        Fail("the starter failed on " + package.string());

    Run run;
    std::ifstream in(report);
    if (!in)
        Fail("the setup program did not start (" + package.string() + ")");
    std::string key;
    while (in >> key) {
        if (key == "started") {
            long long started = 0;
            in >> started;
            run.seconds_to_setup = double(started - start) / 1e9;
        } else if (key == "peak_kib") {
            in >> run.peak_kib;
        } else if (key == "library") {
            std::string path;
            std::getline(in >> std::ws, path);
            run.libraries.insert(fs::path(path).filename().string());
        }
    }
    fs::remove_all(folder);
    return run;
}

struct Figures {
    std::string name;
    long long stripped = 0;
    double seconds_to_setup = 1e30;
    long peak_kib = 0;
    std::set<std::string> libraries;
};

Figures Measure(const std::string& name, const fs::path& starter, const Options& opt, const fs::path& work)
{
    Figures f;
    f.name = name;
    f.stripped = StrippedSize(starter, work);
    fs::path small = MakePackage(starter, work / (name + "-small"), 0, 0);
    fs::path large = MakePackage(starter, work / (name + "-large"), opt.large_bytes, opt.large_entries);
    for (int i = 0; i < opt.runs; ++i) {
        Run run = RunPackage(small, work / "run");
        f.seconds_to_setup = std::min(f.seconds_to_setup, run.seconds_to_setup);
        f.libraries = run.libraries;
    }
    f.peak_kib = RunPackage(large, work / "run").peak_kib;
    return f;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

void Print(const Figures& f, const Options& opt)
{
    std::printf("%s starter:\n", f.name.c_str());
    std::printf("  stripped size          %lld bytes (%.2f MiB; target at most 1 MiB: %s)\n", f.stripped,
                double(f.stripped) / (1 << 20), Verdict(f.stripped <= kSizeTarget));
    std::printf("  start to setup started %.4f s (best of %d; includes the starter's 100 ms pause)\n",
                f.seconds_to_setup, opt.runs);
    std::printf("  peak memory            %ld KiB extracting %.0f MiB in %d entries (target at most 6 MB: %s)\n",
                f.peak_kib, double(opt.large_bytes) / (1 << 20), opt.large_entries,
                Verdict(f.peak_kib * 1024 <= kMemoryTargetKib * 1000));
    std::printf("  shared libraries       %zu loaded at start:", f.libraries.size());
    for (const std::string& library : f.libraries)
        std::printf(" %s", library.c_str());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--smoke") {
            opt.smoke = true;
            opt.runs = 1;
            opt.large_bytes = 2u << 20;
            opt.large_entries = 10;
        } else if (a == "--runs" && i + 1 < argc) {
            opt.runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--work" && i + 1 < argc) {
            opt.work = argv[++i];
        } else if (a == "--reference" && i + 1 < argc) {
            opt.reference = fs::absolute(argv[++i]);
        } else {
            std::cerr << "usage: bench_starter [--smoke] [--runs N] [--work DIR] [--reference STARTER]\n";
            return 2;
        }
    }
    bool own_work = false;
    opt.work = bench::WorkFolder(opt.work, "bench-starter", own_work);
    // The starters' failure boxes must never wait for a person.
    setenv("LUMO_MSGBOX_ANSWER", "ok", 1);

    Figures built = Measure("built", STARTER_PATH, opt, opt.work);
    Print(built, opt);
    if (!opt.reference.empty()) {
        Figures reference = Measure("reference", opt.reference, opt, opt.work);
        Print(reference, opt);
        std::printf("start to setup started, built / reference: %.2f (target at most 1.00: %s); "
                    "without the pause: %.2f\n",
                    built.seconds_to_setup / reference.seconds_to_setup,
                    Verdict(built.seconds_to_setup <= reference.seconds_to_setup),
                    (built.seconds_to_setup - kPauseSeconds) / (reference.seconds_to_setup - kPauseSeconds));
    }
    if (own_work)
        fs::remove_all(opt.work);
    return 0;
}
