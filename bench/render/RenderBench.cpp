// The preview renderer's cost per picture: `skinview render` of the default
// skin as a whole process, its time divided by the number of pictures it
// writes, against one `convert face.bmp face.png` of the skin's face bitmap
// (ImageMagick), also a whole process. Several runs taking turns; median
// and minimum printed, the ratio judged on the median.
//
//   bench_render [--runs N] [--convert PROGRAM]
//
// Target: at most 0.4 x one convert per picture. The convert is the
// distribution's own (/usr/bin/convert) when there is one: a wrapper
// earlier on PATH would add its own start-up to the floor.
#include <bench_support/BenchProcess.h>
#include <bench_support/BenchStats.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bench;

namespace {

int CountLines(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        lines += !line.empty();
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 11;
    std::string convert = fs::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--convert" && i + 1 < argc)
            convert = argv[++i];
        else {
            std::cerr << "usage: bench_render [--runs N] [--convert PROGRAM]\n";
            return 2;
        }
    }
    const fs::path work = MakeWorkFolder("bench-render");

    const fs::path skin = LUMO_SKIN_DEFAULT_DIR;
    const fs::path list = work / "pictures.txt";
    const std::vector<std::string> render = {SKINVIEW_PATH, "render", skin.string(), (work / "out").string()};
    const std::vector<std::string> floor = {convert, (skin / "face.bmp").string(), (work / "face.png").string()};
    std::vector<double> per_picture, converts;
    int pictures = 0;
    // One round untimed to warm the loader and the page cache.
    for (int round = -1; round < runs; ++round) {
        const ProcessRun run = RunProcess(render, 0, list.string());
        if (run.exit_code != 0)
            Fail("skinview render failed");
        pictures = CountLines(list);
        if (pictures == 0)
            Fail("skinview render wrote no picture");
        const double c = TimeProcess(floor);
        if (round >= 0) {
            per_picture.push_back(run.seconds / pictures);
            converts.push_back(c);
        }
    }
    const Summary picture = Summarize(per_picture), one_convert = Summarize(converts);
    std::printf("skinview render of the default skin: %d pictures; whole processes, %d runs each (ms):\n", pictures,
                runs);
    PrintTimes("render, per picture", picture, 1000, "ms");
    PrintTimes("render, all pictures", Summary{picture.median * pictures, picture.minimum * pictures}, 1000, "ms");
    PrintTimes(fs::path(convert).filename().string() + " face.bmp face.png", one_convert, 1000, "ms");
    std::printf("ratios (median, min):\n");
    PrintRatio("per picture / one convert", picture, one_convert, 0.4);
    fs::remove_all(work);
    return 0;
}
