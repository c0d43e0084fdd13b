// The skin engine's start-up cost: from an empty process to the first
// complete paint of the default skin's frame (INI load, resources, template
// tree, layout, real windows, paint) on the headless display, against a
// floor program in the same run that only loads the face bitmap and paints
// it once into a window of the same size. Both run as fresh processes
// (this program started again with a mode argument), several times each;
// the best times count. Then, in one process, the cost of one step of
// interactive sizing (new frame rectangle, LayoutRows, MoveWindows, paint),
// and of opening a message box over the idle frame to its first complete
// paint (its skin file, its tree, its real windows, the message's rows).
//
// Targets: first paint at most 3 x the floor; a sizing step under a tenth
// of the first paint; a message box under half of the frame's first paint.
//
//   bench_skin            run everything and print the ratios
//   bench_skin --skin D   (internal) one first paint of the skin in D
//   bench_skin --floor D  (internal) one floor paint of D's face bitmap
#include "BenchRoot.h"

#include <bench_support/BenchProcess.h>

#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <lumo_mfc/CLumoFrameWnd.h>
#include <lumo_mfc/CLumoPaths.h>
#include <lumo_mfc/CPicture.h>
#include <mfc/afxwin.h>
#include <platform/controls.h>
#include <platform/user_headless.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;
constexpr int kSizingSteps = 200;
constexpr int kBoxes = 20;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int FirstPaint(const char* host)
{
    CLumoPaths::SetDataFolder(DataFolder(host).c_str());
    CLumoFrameWnd frame;
    if (!frame.LoadSkin("face")) {
        std::fprintf(stderr, "bench_skin: the skin in %s does not load\n", host);
        return 1;
    }
    frame.ShowWindows(SW_SHOW);
    platform::headless::RunPending();
    return 0;
}

// The floor: a plain window of the frame's size and one draw of the whole
// face bitmap into it.
class FloorWnd : public CWnd {
public:
    CPicture* picture = nullptr;
    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        picture->Draw(&dc, client, RECT{0, 0, picture->GetWidth(), picture->GetHeight()}, POINT{-1, -1});
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

int Floor(const char* host)
{
    CPicture picture;
    if (!picture.Load((DataFolder(host) + "face.bmp").c_str()))
        return 1;
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = "BenchFloor";
    ::RegisterClass(&wc);
    FloorWnd wnd;
    wnd.picture = &picture;
    if (!wnd.CreateEx(0, "BenchFloor", nullptr, WS_POPUP, 342, 279, 340, 181, nullptr, nullptr))
        return 1;
    wnd.ShowWindow(SW_SHOW);
    platform::headless::RunPending();
    return 0;
}

// This program started again in a mode, as a whole process: the best wall
// time of kRuns runs, in ms, and the peak resident size of the last one.
struct ChildResult {
    double best_ms = 1e18;
    long peak_kib = 0;
};
ChildResult Best(const char* mode, const std::string& folder)
{
    ChildResult result;
    for (int i = 0; i < kRuns; ++i) {
        const bench::ProcessRun run = bench::RunProcess({bench::SelfPath(), mode, folder});
        if (run.exit_code != 0) {
            std::fprintf(stderr, "bench_skin: %s run failed\n", mode);
            std::exit(1);
        }
        result.best_ms = std::min(result.best_ms, run.seconds * 1000);
        result.peak_kib = run.peak_kib;
    }
    return result;
}

// In this process: the first paint, then steps of interactive sizing
// (each one pixel wider, then one pixel narrower, so the frame stays near
// its size), then message boxes opened over it one after the other.
struct InProcessTimes {
    double first;
    double step;
    double box;
};
InProcessTimes InProcess(const std::string& folder)
{
    CLumoPaths::SetDataFolder(DataFolder(folder.c_str()).c_str());
    CLumoFrameWnd frame;
    const auto start = Clock::now();
    if (!frame.LoadSkin("face"))
        std::exit(1);
    frame.ShowWindows(SW_SHOW);
    platform::headless::RunPending();
    const double first = Ms(Clock::now() - start);
    const auto steps = Clock::now();
    for (int i = 0; i < kSizingSteps; ++i) {
        frame.m_rect.right += (i % 2 == 0) ? 1 : -1;
        frame.LayoutRows();
        frame.MoveWindows();
        platform::headless::RunPending();
    }
    const double step = Ms(Clock::now() - steps) / kSizingSteps;
    double box = 1e18;
    for (int i = 0; i < kBoxes; ++i) {
        const auto opened = Clock::now();
        CLumoAttentionBoxWnd attention;
        attention.m_strText = "\n\nInsufficient disk space.\n500 MBs of free space are required.";
        if (!attention.LoadSkin("AttentionBoxMessage"))
            std::exit(1);
        attention.ShowWindows(SW_SHOW);
        platform::headless::RunPending();
        box = std::min(box, Ms(Clock::now() - opened));
        attention.SendMessage(WM_CLOSE);
        platform::headless::RunPending();
    }
    return {first, step, box};
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("LUMO_BACKEND", "headless", 1);
    // The edit fields of the skin are standard controls, registered as the
    // programs' framework does.
    platform::InitControls();
    if (argc == 3 && std::strcmp(argv[1], "--skin") == 0)
        return FirstPaint(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0)
        return Floor(argv[2]);

    // A private machine root and a copy of the default skin as it ships,
    // font files included.
    const BenchRoot root("bench_skin");
    if (!root.Ok())
        return 1;
    const std::filesystem::path skin = root.Skin();

    // Time and memory: the skin's process against the floor's, which holds
    // the face bitmap and one window surface of the frame's size.
    const ChildResult floor_run = Best("--floor", skin.string());
    const ChildResult skin_run = Best("--skin", skin.string());
    const double floor = floor_run.best_ms, paint = skin_run.best_ms;
    const long skin_kib = skin_run.peak_kib, floor_kib = floor_run.peak_kib;
    const long face_kib = long(std::filesystem::file_size(skin / "face.bmp") / 1024);
    const auto [first, step, box] = InProcess(skin.string());
    std::printf("process to first paint: skin %.2f ms, floor %.2f ms, ratio %.2f (target <= 3)\n", paint, floor,
                paint / floor);
    std::printf("in process: first paint %.2f ms, sizing step %.3f ms, ratio %.3f (target < 0.1)\n", first, step,
                step / first);
    std::printf("in process: message box to first paint %.2f ms, ratio %.2f to the frame's first paint (target < 0.5)\n",
                box, box / first);
    std::printf("peak memory: skin %ld KiB, floor %ld KiB (face bitmap %ld KiB and one surface), ratio %.2f, "
                "the skin's own %ld KiB\n",
                skin_kib, floor_kib, face_kib, double(skin_kib) / double(floor_kib), skin_kib - floor_kib);
    return 0;
}
