// The transactional install (the setup program's procedure: a staging
// folder, a journal written before each step, the switch by renames)
// against the plain one (PlainInstall.h) for a product of 64 MiB in 200
// entries (the demo's two programs and generated files), each run as a
// whole process in a fresh machine root prepared beforehand, the two taking
// turns; medians and minimums, and their ratio against the target of 1.1.
//
//     bench_install [--runs N] [--work DIR] [--smoke]
#include "PlainInstall.h"

#include <bench_support/BenchProcess.h>
#include <bench_support/BenchStats.h>
#include <bench_support/GeneratedFiles.h>
#include <bench_support/Spawn.h>
#include <bench_support/WorkFolder.h>

#include <ins/INSInstallation.h>
#include <it/ITShellTool.h>
#include <platform/machine.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPackage = "C:\\Downloads\\large.exe";

// The demo's description, as setup.ini gives it.
ITRegSetup DemoSetup()
{
    ITRegSetup setup;
    setup.prog = {"Lumen Works", "Aurora", "1.0", "Copyright (c) 2026 Lumen Works", "Lumen Works demo team"};
    setup.install.size = 3;
    setup.install.exe = "Aurora.scr";
    setup.uninstall.exe = "Uninstall.exe";
    return setup;
}

class QuietObserver : public INSInstallObserver {
public:
    void Problem(const char* text) override { std::fprintf(stderr, "%s\n", text); }
    void Progress(ULONGLONG, ULONGLONG) override {}
};

// One installation in the machine root that LUMO_MACHINE_ROOT names.
int RunOnce(const std::string& mode)
{
    ITRegSetup setup = DemoSetup();
    if (mode == "plain")
        return PlainInstall(kPackage, setup) ? 0 : 1;
    INSInstallRequest request;
    request.starter = kPackage;
    request.setup = setup;
    request.desktop = true;
    QuietObserver observer;
    return INSInstall(std::move(request), observer).code == INS_EXIT_INSTALLED ? 0 : 1;
}

fs::path LargePackage(const fs::path& work, size_t bytes, int entries)
{
    const fs::path product = work / "large-product";
    fs::create_directories(product);
    size_t programs = 0;
    for (const auto& file : fs::directory_iterator(DEMO_PRODUCT_DIR)) {
        fs::copy_file(file.path(), product / file.path().filename());
        programs += fs::file_size(file.path());
    }
    bench::WriteMixedFiles(product, bytes > programs + (1u << 20) ? bytes - programs : 1u << 20, entries - 2);
    const fs::path package = work / "large.exe";
    if (bench::Spawn({MKPACKAGE_PATH, "--starter", STARTER_PATH, "--setup", DEMO_SETUP_DIR, "--product",
                      product.string(), "--output", package.string()}) != 0)
        bench::Fail("mkpackage failed for " + package.string());
    return package;
}

// A fresh machine root with the package in "C:\Downloads", its folders and
// the user's shell folders made before the timed run.
fs::path PrepareMachine(const fs::path& work, const fs::path& package, const std::string& name)
{
    const fs::path machine = work / name;
    fs::create_directories(machine / "c" / "Downloads");
    fs::create_hard_link(package, machine / "c" / "Downloads" / "large.exe");
    setenv("LUMO_MACHINE_ROOT", machine.c_str(), 1);
    platform::MachineRoot();
    ITShellTool::DesktopFolder();
    return machine;
}

int Measure(int runs, bool smoke, const fs::path& given)
{
    bool fresh = false;
    const fs::path work = bench::WorkFolder(given, "bench_install", fresh);
    const size_t bytes = smoke ? (4u << 20) : (64u << 20);
    const int entries = smoke ? 20 : 200;
    const fs::path package = LargePackage(work, bytes, entries);

    std::vector<double> times[2];
    const char* modes[2] = {"plain", "transaction"};
    for (int run = 0; run < runs; ++run) {
        for (int m = 0; m < 2; ++m) {
            const fs::path machine = PrepareMachine(work, package, std::string(modes[m]) + std::to_string(run));
            const bench::ProcessRun result = bench::RunProcess({bench::SelfPath(), "--run", modes[m]});
            if (result.exit_code != 0)
                bench::Fail(std::string("the ") + modes[m] + " install failed in " + machine.string());
            times[m].push_back(result.seconds);
            fs::remove_all(machine);
        }
    }
    const bench::Summary plain = bench::Summarize(times[0]);
    const bench::Summary transaction = bench::Summarize(times[1]);
    std::printf("install of %.0f MiB in %d entries, %d runs each, in %s:\n", double(bytes) / (1 << 20), entries, runs,
                work.c_str());
    bench::PrintTimes("plain", plain, 1000, "ms");
    bench::PrintTimes("transaction", transaction, 1000, "ms");
    bench::PrintRatio("transaction / plain", transaction, plain, 1.1);
    if (fresh)
        fs::remove_all(work);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0)
        return RunOnce(argv[2]);
    int runs = 7;
    bool smoke = false;
    fs::path work;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--work") == 0 && i + 1 < argc) {
            work = argv[++i];
        } else if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            runs = 1;
        } else {
            std::fprintf(stderr, "usage: bench_install [--runs N] [--work DIR] [--smoke]\n");
            return 2;
        }
    }
    return Measure(runs, smoke, work);
}
