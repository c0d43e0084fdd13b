// Loads a generated skin-like INI text of 20,000 lines (groups, quoted
// lists, rectangle lists) with FileConfig and with the base library's
// wxFileConfig, several times each, and prints the best times and their
// ratio; the target is a ratio of at most 1. The same text is also loaded
// by FileConfig as a main file with includes (wxFileConfig has none).
#include <ufs/FileConfig.h>

#include <platform/paths.h>

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kLines = 20000;
constexpr int kIncludes = 4;
constexpr int kRuns = 7;

// A window template group of about 20 lines.
void WriteGroup(std::ofstream& out, int n, int& lines)
{
    out << "[WND_" << n << "]\n";
    out << "; template " << n << "\n";
    out << "wnd_type=buttons\n";
    out << "wnd_ident=" << 1000 + n << "\n";
    out << "wnd_title=\"Welcome\" \"Install\" \"Page " << n << "\"\n";
    out << "wnd_rect=" << n % 50 << " 0 -" << n % 7 << " 24\n";
    out << "wnd_region_rects=4 0 -5 1  2 1  -3 2  1 2 -2 4 0 4 -1 -5 1 -5 -2 -3 2 -3 -3 -2 4 -2 -5 -1 \n";
    out << "wnd_flags=0x" << std::hex << n * 17 << std::dec << "\n";
    out << "face01_pos=50 0\n";
    out << "face01_size=120, 32\n";
    out << "text_default_text=\"Press 'Install' to start the installation\"\n";
    out << "font01_charset=0 \n";
    out << "font01_name=DejaVu Sans\n";
    out << "buttons_count=3\n";
    out << "buttons_faces=1,2,3,4\n";
    out << "listbox_data_source=\"\"\n";
    out << "edit_align=Left\n";
    out << "wnd_tabstop=" << n % 2 << "\n";
    out << "wnd_childs=WND_" << n + 1 << " WND_" << n + 2 << "\n";
    out << "\n";
    lines += 20;
}

// flat.ini holds all the lines; face.ini holds the same groups, most of
// them through includes.
void Generate(const std::filesystem::path& folder)
{
    std::ofstream flat(folder / "flat.ini", std::ios::binary);
    std::ofstream main(folder / "face.ini", std::ios::binary);
    int lines = 0;
    int group = 0;
    const int perFile = kLines / (kIncludes + 1);
    for (int i = 0; i < kIncludes; ++i) {
        std::string name = "part" + std::to_string(i) + ".ini";
        main << "!include " << name << "\n";
        std::ofstream part(folder / name, std::ios::binary);
        for (int partLines = 0; partLines < perFile; ++group) {
            int ignored = 0;
            WriteGroup(part, group, partLines);
            WriteGroup(flat, group, ignored);
        }
        lines += perFile;
    }
    for (; lines < kLines; ++group) {
        int ignored = 0;
        WriteGroup(main, group, lines);
        WriteGroup(flat, group, ignored);
    }
}

template <class Load>
double BestMilliseconds(Load load)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        load();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // Everything the run writes stays in one private folder, the emulated
    // machine included.
    char pattern[] = "/tmp/bench_ini.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    std::filesystem::path folder = pattern;
    if (!std::getenv("LUMO_MACHINE_ROOT"))
        setenv("LUMO_MACHINE_ROOT", (folder / "machine").c_str(), 1);
    wxInitializer initializer(argc, argv);
    wxSetAssertHandler(nullptr);

    Generate(folder);
    std::string flatPath = platform::WindowsPathOf(folder / "flat.ini");
    std::string mainPath = platform::WindowsPathOf(folder / "face.ini");
    wxString hostFlatPath = wxString::FromUTF8((folder / "flat.ini").string());

    // Each load must find a value of the last group, which proves that the
    // whole text was read.
    const std::string lastKey = "/WND_" + std::to_string(kLines / 20 - 1) + "/wnd_title";
    int found = 0;
    auto loadOurs = [&](const std::string& path) {
        FileConfig config;
        config.Open(path);
        std::string value;
        found += config.Read(lastKey, value) ? 1 : 0;
    };
    double ours = BestMilliseconds([&] { loadOurs(flatPath); });
    double oursWithIncludes = BestMilliseconds([&] { loadOurs(mainPath); });
    double theirs = BestMilliseconds([&] {
        // Its own dialect warns about the inner quotes of the lists; those
        // messages are not part of the load being measured.
        wxLogNull quiet;
        wxFileConfig config(wxEmptyString, wxEmptyString, hostFlatPath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        found += config.HasEntry(wxString::FromUTF8(lastKey)) ? 1 : 0;
    });

    std::printf("INI load of %d lines, best of %d runs\n", kLines, kRuns);
    std::printf("  FileConfig:                 %8.2f ms\n", ours);
    std::printf("  wxFileConfig:               %8.2f ms\n", theirs);
    std::printf("  FileConfig, %d includes:     %8.2f ms\n", kIncludes, oursWithIncludes);
    std::printf("  ratio FileConfig / wxFileConfig: %.2f (target <= 1.00: %s)\n", ours / theirs,
                ours <= theirs ? "met" : "missed");
    std::filesystem::remove_all(folder);
    if (found != 3 * kRuns) {
        std::fprintf(stderr, "bench_ini: a load did not read the whole text\n");
        return 1;
    }
    return 0;
}
