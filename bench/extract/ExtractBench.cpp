// Extraction benchmark: ITArchive::ExtractAll of a generated product archive
// against `unzip -o -q`, `bsdtar -xf` and a plain zlib inflate of the same
// entries into memory, plus the peak memory of ExtractAll.
//
//   bench_extract [--smoke] [--work DIR] [--runs N]
//
// The archive (about 64 MiB in about 200 entries, text and incompressible
// data mixed) is built with mkpackage into a package, as a real product
// archive is. Every figure is the best of N runs; ratios are printed at the
// end. --smoke uses a tiny archive and one run (for ctest).
#include "ProductFiles.h"
#include "RunProgram.h"

#include <it/ITArchive.h>
#include <it/ITEndBlock.h>
#include <platform/paths.h>

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    bool smoke = false;
    fs::path work;
    int runs = 5;
    size_t total_bytes = 64u << 20;
    int entries = 200;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "bench_extract: " << what << "\n";
    std::exit(1);
}


std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The raw deflate streams of every entry, read once (not timed).
struct RawEntry {
    std::string deflated;
    size_t size = 0;
    int method = 0;
};

std::vector<RawEntry> ReadRawEntries(const fs::path& zip_path)
{
    std::vector<RawEntry> entries;
    unzFile zip = unzOpen64(zip_path.c_str());
    if (!zip)
        Fail("cannot open " + zip_path.string());
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
        RawEntry e;
        int method = 0, level = 0;
        if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
            Fail("cannot read an entry");
        e.method = method;
        e.size = size_t(info.uncompressed_size);
        e.deflated.resize(size_t(info.compressed_size));
        if (!e.deflated.empty() && unzReadCurrentFile(zip, e.deflated.data(), unsigned(e.deflated.size())) !=
                                       int(e.deflated.size()))
            Fail("short raw read");
        unzCloseCurrentFile(zip);
        entries.push_back(std::move(e));
    }
    unzClose(zip);
    return entries;
}

// Plain inflate of every entry into one reused buffer: the limit for any
// extraction of this archive.
double PlainInflateSeconds(const std::vector<RawEntry>& entries)
{
    size_t largest = 0;
    for (const auto& e : entries)
        largest = std::max(largest, e.size);
    std::vector<unsigned char> out(largest + 1);
    auto start = Clock::now();
    for (const auto& e : entries) {
        if (e.method == 0) {
            std::memcpy(out.data(), e.deflated.data(), e.size);
            continue;
        }
        z_stream zs{};
        inflateInit2(&zs, -MAX_WBITS);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.deflated.data()));
        zs.avail_in = uInt(e.deflated.size());
        zs.next_out = out.data();
        zs.avail_out = uInt(out.size());
        int rc = inflate(&zs, Z_FINISH);
        inflateEnd(&zs);
        if (rc != Z_STREAM_END || zs.total_out != e.size)
            Fail("plain inflate failed");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long StatusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Child mode: one ExtractAll in a fresh process, so that its peak resident
// size is the extraction's own. The setup archive is extracted first, so
// that the code and the platform's start-up state are in place before the
// resident size is taken. Prints "seconds rss_before_kib peak_kib".
int ChildExtract(const char* package, const char* setup_end, const char* product_end, const char* folder)
{
    ITArchive warm_up;
    if (!warm_up.Open(package, std::strtoull(setup_end, nullptr, 10)) || !warm_up.ExtractAll(folder))
        return 1;
    warm_up.Close();
    long before = StatusKiB("VmRSS:");
    ITArchive archive;
    auto start = Clock::now();
    if (!archive.Open(package, std::strtoull(product_end, nullptr, 10)) || !archive.ExtractAll(folder))
        return 1;
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    archive.Close();
    std::printf("%.6f %ld %ld\n", seconds, before, StatusKiB("VmHWM:"));
    return 0;
}

struct ExtractRun {
    double seconds = 0;
    long before_kib = 0;
    long peak_kib = 0;
};

ExtractRun RunChild(const std::string& self, const std::string& package, const ITEndBlock& block,
                    const fs::path& folder, const fs::path& report)
{
    std::string cmd = "'" + self + "' --child '" + package + "' " + std::to_string(block.SetupEnd()) + " " +
                      std::to_string(block.ProductEnd()) + " '" +
                      platform::WindowsPathOf(folder) + "\\' > '" + report.string() + "'";
    if (std::system(cmd.c_str()) != 0)
        Fail("ExtractAll failed");
    ExtractRun run;
    std::ifstream in(report);
    in >> run.seconds >> run.before_kib >> run.peak_kib;
    return run;
}

// Runs one timed extraction into an empty folder.
template <typename F>
double Fresh(const fs::path& folder, F&& once)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    return once();
}

double TimeCommand(const std::vector<std::string>& args)
{
    auto start = Clock::now();
    if (RunProgram(args) != 0)
        Fail("command failed: " + args[0]);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0)
        return ChildExtract(argv[2], argv[3], argv[4], argv[5]);

    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--smoke") {
            opt.smoke = true;
            opt.runs = 1;
            opt.total_bytes = 2u << 20;
            opt.entries = 10;
        } else if (a == "--work" && i + 1 < argc) {
            opt.work = argv[++i];
        } else if (a == "--runs" && i + 1 < argc) {
            opt.runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: bench_extract [--smoke] [--work DIR] [--runs N]\n";
            return 2;
        }
    }
    bool own_work = opt.work.empty();
    if (own_work) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-extract-XXXXXX";
        if (!mkdtemp(pattern.data()))
            Fail("cannot make a work folder");
        opt.work = pattern;
    }
    opt.work = fs::absolute(opt.work);
    // A private machine root, so the benchmark never touches the user's own.
    setenv("LUMO_MACHINE_ROOT", (opt.work / "machine").c_str(), 1);

    size_t largest = 0;
    MakeProductFiles(opt.work / "product", opt.total_bytes, opt.entries, largest);
    fs::create_directories(opt.work / "setup");
    std::ofstream(opt.work / "setup" / "setup.ini") << "[PROGRAM]\n";
    fs::path package = opt.work / "package.exe";
    if (RunProgram({MKPACKAGE_PATH, "--starter", "/proc/self/exe", "--setup", (opt.work / "setup").string(),
               "--product", (opt.work / "product").string(), "--output", package.string()}) != 0)
        Fail("mkpackage failed");
    std::string bytes = ReadAll(package);
    ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    fs::path zip = opt.work / "product.zip";
    std::ofstream(zip, std::ios::binary).write(bytes.data() + block.SetupEnd(), block.product_size);
    bytes.clear();
    bytes.shrink_to_fit();

    auto raw = ReadRawEntries(zip);
    std::printf("archive: %zu entries, %.1f MiB unpacked, %.1f MiB packed, largest entry %.2f MiB\n", raw.size(),
                double(opt.total_bytes) / (1 << 20), double(block.product_size) / (1 << 20),
                double(largest) / (1 << 20));

    fs::path out = opt.work / "out";
    std::string self = fs::canonical("/proc/self/exe").string();
    // The four measurements take turns, so that a change in the machine's
    // load during the benchmark affects them alike.
    ExtractRun best_extract;
    best_extract.seconds = 1e30;
    double extract = 1e30, inflate_s = 1e30, unzip_s = 1e30, bsdtar_s = 1e30;
    for (int i = 0; i < opt.runs; ++i) {
        extract = std::min(extract, Fresh(out, [&] {
            ExtractRun run = RunChild(self, platform::WindowsPathOf(package), block, out, opt.work / "r.txt");
            if (run.seconds < best_extract.seconds)
                best_extract = run;
            return run.seconds;
        }));
        inflate_s = std::min(inflate_s, PlainInflateSeconds(raw));
        unzip_s = std::min(unzip_s, Fresh(out, [&] {
            return TimeCommand({"unzip", "-o", "-q", zip.string(), "-d", out.string()});
        }));
        bsdtar_s = std::min(bsdtar_s, Fresh(out, [&] {
            return TimeCommand({"bsdtar", "-xf", zip.string(), "-C", out.string()});
        }));
    }
    fs::remove_all(out);

    std::printf("best of %d runs (seconds):\n", opt.runs);
    std::printf("  ExtractAll      %.4f\n", extract);
    std::printf("  plain inflate   %.4f\n", inflate_s);
    std::printf("  unzip -o -q     %.4f\n", unzip_s);
    std::printf("  bsdtar -xf      %.4f\n", bsdtar_s);
    std::printf("ratios:\n");
    std::printf("  ExtractAll / plain inflate  %.2f  (target at most 1.10)\n", extract / inflate_s);
    std::printf("  ExtractAll / bsdtar         %.2f  (target at most 1.00)\n", extract / bsdtar_s);
    std::printf("  ExtractAll / unzip          %.2f\n", extract / unzip_s);
    long growth = best_extract.peak_kib - best_extract.before_kib;
    std::printf("peak memory of ExtractAll: %ld KiB resident at the peak, %ld KiB above the resident size before it;\n"
                "  twice the largest entry is %zu KiB (ratio %.2f)\n",
                best_extract.peak_kib, growth, 2 * largest / 1024, double(growth) / double(2 * largest / 1024));

    if (own_work)
        fs::remove_all(opt.work);
    return 0;
}
