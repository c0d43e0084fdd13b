// The two waits of a person who installs, measured on a private X server
// (Xvfb) from outside the programs, by what the server shows:
//
// 1. Start-up: from starting the demo package's starter to the installer
//    window's first complete paint, the first moment the window's pixels on
//    the server are the ones it shows once it has settled (read back from
//    the server as fast as it answers, from the window's mapping on; a run
//    before the timed ones finds the settled picture). The floor is a
//    package of the same setup folder whose setup.exe is setup_floor (the
//    mutex, the face bitmap painted once into a window of the same size),
//    started and timed the same way. Both include the starter's own work
//    and its pause of 100 ms before it starts the setup program.
// 2. The Install step: from the click on Install (the pointer already on
//    the button, a press and release sent to the window) to the mapping of
//    the success box, for a product of 64 MiB in 200 entries; against
//    ITArchive::ExtractAll of the same product archive alone, in a fresh
//    process as the setup program's is, into a fresh folder of the same
//    file system.
//
// 3. The demo package's overhead: what a package carries besides the product
//    (the starter, the setup archive with the setup program and the skin,
//    the trailer), against the product archive, from the package's trailer.
//
// Every run starts in a fresh machine root in the work folder; the best of
// N runs counts. Targets: start-up at most 2 x the floor, the Install step
// at most 1.2 x the extraction alone.
//
//   bench_setup [--runs N] [--work DIR] [--smoke]
//
// --work: the folder that holds the work folder (default /tmp), and so the
// file system the installation writes to. --smoke: one run of each with a
// product of 4 MiB (ctest).
#include <bench_support/GeneratedFiles.h>
#include <bench_support/Spawn.h>

#include <it/ITArchive.h>
#include <it/ITEndBlock.h>
#include <platform/paths.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The default skin's Install tab and Install button, in frame points.
constexpr int kInstallTabX = 106, kInstallTabY = 50;
constexpr int kInstallButtonX = 285, kInstallButtonY = 127;

// A failure ends the benchmark through main, so that the runs, the X
// server and the work folder are ended and removed on the way.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }


// Xvfb on a display number it picks itself (-displayfd), stopped at the end.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            Fail("no pipe");
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",   "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp",     "-br",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!spawned)
            Fail("Xvfb cannot be started (is it installed?)");
        char number[16] = {};
        size_t got = 0;
        pollfd wait{fds[0], POLLIN, 0};
        while (got < sizeof number - 1 && poll(&wait, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], number + got, 1);
            if (n <= 0 || number[got] == '\n')
                break;
            ++got;
        }
        close(fds[0]);
        if (got == 0)
            Fail("Xvfb did not start");
        name_ = ":" + std::string(number, got);
    }
    ~PrivateXServer()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

// What the server shows: top-level windows as they are mapped, their
// pixels, and clicks sent to them.
class XView {
public:
    explicit XView(const std::string& name) : display_(XOpenDisplay(name.c_str()))
    {
        if (!display_)
            Fail("cannot open the display " + name);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, True);
    }
    ~XView() { XCloseDisplay(display_); }

    struct Mapped {
        Window id = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Forgets the windows mapped so far.
    void Forget() { XSync(display_, True); }

    // Waits (at most 30 s) for the mapping of a top-level window of that name.
    Mapped WaitForMap(const char* name)
    {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < end) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type != MapNotify)
                    continue;
                char* mapped_name = nullptr;
                const bool match = XFetchName(display_, event.xmap.window, &mapped_name) && mapped_name &&
                                   std::strcmp(mapped_name, name) == 0;
                if (mapped_name)
                    XFree(mapped_name);
                XWindowAttributes attributes{};
                if (match && XGetWindowAttributes(display_, event.xmap.window, &attributes))
                    return {event.xmap.window, attributes.x, attributes.y, attributes.width, attributes.height};
            }
            pollfd wait{ConnectionNumber(display_), POLLIN, 0};
            poll(&wait, 1, 100);
        }
        Fail(std::string("the window \"") + name + "\" did not appear");
    }

    std::string Pixels(const Mapped& window)
    {
        XImage* image = XGetImage(display_, window.id, 0, 0, window.width, window.height, AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return pixels;
    }

    // The pixels once two looks 50 ms apart agree.
    std::string Settled(const Mapped& window)
    {
        std::string last = Pixels(window);
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::string now = Pixels(window);
            if (now == last)
                return now;
            last = std::move(now);
        }
        Fail("the window does not settle");
    }

    // Reads the window back until it shows `pixels`; the time it does.
    Clock::time_point WaitForPixels(const Mapped& window, const std::string& pixels)
    {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < end) {
            if (Pixels(window) == pixels)
                return Clock::now();
            // A short pause, so the looks leave the server time to draw.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        Fail("the window never shows its settled picture");
    }

    // The pointer moved to a point of the window and a click there if asked
    // (xdotool, as a person moves and clicks); then the window's look has
    // settled.
    void Point(const Mapped& window, int x, int y, bool click)
    {
        const std::string before = Pixels(window);
        if (bench::Spawn({"xdotool", "mousemove", "--window", std::to_string(window.id), std::to_string(x),
                        std::to_string(y), click ? "click" : "sleep", click ? "1" : "0"}) != 0)
            Fail("xdotool failed");
        for (int i = 0; i < 100 && Pixels(window) == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Settled(window);
    }

    // A press and release of the left button where the pointer is, as the
    // server would send them.
    void Click(const Mapped& window, int x, int y)
    {
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent event{};
            event.xbutton.type = type;
            event.xbutton.display = display_;
            event.xbutton.window = window.id;
            event.xbutton.root = DefaultRootWindow(display_);
            event.xbutton.time = CurrentTime;
            event.xbutton.x = x;
            event.xbutton.y = y;
            event.xbutton.x_root = window.x + x;
            event.xbutton.y_root = window.y + y;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.button = Button1;
            event.xbutton.same_screen = True;
            XSendEvent(display_, window.id, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                       &event);
        }
        XFlush(display_);
    }

private:
    Display* display_;
};

// The work folder: packages, the machine roots of the runs, the mutexes.
class Work {
public:
    explicit Work(const std::string& parent)
    {
        std::string pattern = parent + "/bench_setup.XXXXXX";
        if (!mkdtemp(pattern.data()))
            Fail("cannot make a work folder");
        root_ = pattern;
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all);
        fs::create_directories(root_ / "tmp");
        setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        setenv("LUMO_BACKEND", "x11", 1);
        setenv("LUMO_MSGBOX_ANSWER", "ok", 1);
        setenv("LUMO_OPEN_COMMAND", "true", 1);
    }
    ~Work()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

// A package of the starter with a setup folder and a product folder.
fs::path Pack(const fs::path& setup, const fs::path& product, const fs::path& output)
{
    if (bench::Spawn({MKPACKAGE_PATH, "--starter", STARTER_PATH, "--setup", setup.string(), "--product", product.string(),
             "--output", output.string()}) != 0)
        Fail("mkpackage failed for " + output.string());
    return output;
}

// The demo setup folder with setup_floor as its setup program.
fs::path FloorPackage(const fs::path& work)
{
    const fs::path setup = work / "floor-setup";
    fs::copy(DEMO_SETUP_DIR, setup, fs::copy_options::recursive);
    fs::copy_file(SETUP_FLOOR_PATH, setup / "setup.exe", fs::copy_options::overwrite_existing);
    if (std::strlen(STRIP_PATH) > 0)
        bench::Spawn({STRIP_PATH, "--strip-debug", (setup / "setup.exe").string()});
    return Pack(setup, DEMO_PRODUCT_DIR, work / "floor.exe");
}

// The demo product's two programs and generated files, `bytes` in all in
// `entries` entries.
fs::path LargePackage(const fs::path& work, size_t bytes, int entries)
{
    const fs::path product = work / "large-product";
    size_t programs = 0;
    for (const auto& file : fs::directory_iterator(DEMO_PRODUCT_DIR)) {
        fs::create_directories(product);
        fs::copy_file(file.path(), product / file.path().filename());
        programs += fs::file_size(file.path());
    }
    // The programs may outweigh a small package's bytes: the generated
    // files then take 1 MiB.
    bench::WriteMixedFiles(product, bytes > programs + (1u << 20) ? bytes - programs : 1u << 20, entries - 2);
    return Pack(DEMO_SETUP_DIR, product, work / "large.exe");
}

// One run of a package's starter in a fresh machine root, from its
// "C:\Downloads"; the run (the starter and what it started) is ended when
// the object goes.
class StarterRun {
public:
    StarterRun(const fs::path& work, const fs::path& package)
    {
        static int runs = 0;
        machine_ = work / ("machine-" + std::to_string(++runs));
        const fs::path downloads = machine_ / "c" / "Downloads";
        fs::create_directories(downloads);
        const fs::path copy = downloads / "aurora_setup.exe";
        fs::create_hard_link(package, copy);
        setenv("LUMO_MACHINE_ROOT", machine_.c_str(), 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, downloads.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {copy.c_str(), nullptr};
        start_ = Clock::now();
        if (posix_spawn(&pid_, copy.c_str(), &actions, &attributes, const_cast<char**>(argv), environ) != 0)
            Fail("the starter cannot be started");
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    ~StarterRun()
    {
        killpg(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        std::error_code ignored;
        fs::remove_all(machine_, ignored);
    }
    Clock::time_point Start() const { return start_; }

private:
    fs::path machine_;
    pid_t pid_ = 0;
    Clock::time_point start_;
};

// Start-up to the first complete paint of the window of that name, best of
// the runs; a first run, not counted, finds the settled picture.
double StartUp(XView& view, const fs::path& work, const fs::path& package, const char* name, int runs)
{
    std::string settled;
    {
        view.Forget();
        StarterRun run(work, package);
        settled = view.Settled(view.WaitForMap(name));
    }
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        view.Forget();
        StarterRun run(work, package);
        const XView::Mapped window = view.WaitForMap(name);
        best = std::min(best, Ms(view.WaitForPixels(window, settled) - run.Start()));
    }
    return best;
}

// From the click on Install to the success box, best of the runs.
double InstallStep(XView& view, const fs::path& work, const fs::path& package, int runs)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        view.Forget();
        StarterRun run(work, package);
        const XView::Mapped window = view.WaitForMap("Aurora Setup");
        view.Settled(window);
        view.Point(window, kInstallTabX, kInstallTabY, true);
        view.Point(window, kInstallButtonX, kInstallButtonY, false);
        view.Forget();
        const auto clicked = Clock::now();
        view.Click(window, kInstallButtonX, kInstallButtonY);
        view.WaitForMap("Attention");
        best = std::min(best, Ms(Clock::now() - clicked));
    }
    return best;
}

// Child mode: one ExtractAll of a package's product archive into a folder,
// in a fresh process as the setup program's is; prints its milliseconds.
int ExtractOnce(const char* package, const char* folder)
{
    std::ifstream in(package, std::ios::binary);
    in.seekg(-ITEndBlock::kSize, std::ios::end);
    BYTE trailer[ITEndBlock::kSize] = {};
    in.read(reinterpret_cast<char*>(trailer), sizeof trailer);
    const ITEndBlock block = ITEndBlock::Decode(trailer);
    const std::string source = platform::WindowsPathOf(package);
    const std::string target = platform::WindowsPathOf(folder) + "\\";
    const auto start = Clock::now();
    ITArchive archive;
    if (!archive.Open(source.c_str(), block.ProductEnd()) || !archive.ExtractAll(target.c_str()))
        return 1;
    archive.Close();
    std::printf("%.3f\n", Ms(Clock::now() - start));
    return 0;
}

// ExtractAll alone of the package's product archive, each time in a fresh
// process into a fresh folder of the work folder's file system; best of
// the runs.
double ExtractionAlone(const fs::path& work, const fs::path& package, int runs)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    setenv("LUMO_MACHINE_ROOT", (work / "machine").c_str(), 1);
    const fs::path folder = work / "extracted";
    const fs::path report = work / "extract-time.txt";
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string command = "'" + self + "' --extract '" + package.string() + "' '" + folder.string() +
                                    "' > '" + report.string() + "'";
        if (std::system(command.c_str()) != 0)
            Fail("ExtractAll failed");
        double ms = 0;
        std::ifstream(report) >> ms;
        best = std::min(best, ms);
    }
    fs::remove_all(folder);
    return best;
}

// The sizes the demo package's trailer gives, printed as the overhead the
// package adds to its product.
void PrintPackageOverhead(const fs::path& package)
{
    std::ifstream in(package, std::ios::binary | std::ios::ate);
    const auto length = static_cast<std::streamoff>(in.tellg());
    BYTE bytes[ITEndBlock::kSize] = {};
    in.seekg(length - ITEndBlock::kSize);
    in.read(reinterpret_cast<char*>(bytes), ITEndBlock::kSize);
    const ITEndBlock block = ITEndBlock::Decode(bytes);
    if (!in || !block.IsValid())
        throw std::runtime_error("the demo package has no trailer: " + package.string());
    const double kib = 1024.0;
    const double overhead = double(block.setup_offset) + block.setup_size + ITEndBlock::kSize;
    std::printf("  demo package %.0f KiB: starter %.0f KiB, setup archive %.0f KiB (setup program and skin), "
                "trailer 16 bytes; overhead %.0f KiB against a product archive of %.0f KiB\n",
                double(length) / kib, block.setup_offset / kib, block.setup_size / kib, overhead / kib,
                block.product_size / kib);
}

int Measure(int runs, bool smoke, const std::string& parent)
{
    const Work work(parent);
    const PrivateXServer server;
    setenv("DISPLAY", server.Name().c_str(), 1);
    XView view(server.Name());

    const fs::path floor_package = FloorPackage(work.Root());
    const size_t large_bytes = smoke ? (4u << 20) : (64u << 20);
    const fs::path large_package = LargePackage(work.Root(), large_bytes, smoke ? 20 : 200);

    const double floor = StartUp(view, work.Root(), floor_package, "Setup floor", runs);
    // Every package lies in the work folder, so the runs can link it.
    const fs::path demo_package = work.Root() / "demo.exe";
    fs::copy_file(DEMO_PACKAGE, demo_package);
    const double setup = StartUp(view, work.Root(), demo_package, "Aurora Setup", runs);
    const double install = InstallStep(view, work.Root(), large_package, runs);
    const double extract = ExtractionAlone(work.Root(), large_package, runs);

    std::printf("best of %d runs, on Xvfb, writing to %s:\n", runs, parent.c_str());
    std::printf("  starter to the first complete paint: setup %.1f ms, floor %.1f ms, ratio %.2f (target <= 2)\n",
                setup, floor, setup / floor);
    std::printf("  Install step for %.0f MiB in %d entries: %.1f ms, ExtractAll alone %.1f ms, ratio %.2f "
                "(target <= 1.2)\n",
                double(large_bytes) / (1 << 20), smoke ? 20 : 200, install, extract, install / extract);
    PrintPackageOverhead(DEMO_PACKAGE);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--extract") == 0)
        return ExtractOnce(argv[2], argv[3]);
    int runs = 5;
    bool smoke = false;
    std::string parent = "/tmp";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--work") == 0 && i + 1 < argc) {
            parent = argv[++i];
        } else if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            runs = 1;
        } else {
            std::fprintf(stderr, "usage: bench_setup [--runs N] [--work DIR] [--smoke]\n");
            return 2;
        }
    }
    try {
        return Measure(runs, smoke, parent);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_setup: %s\n", failure.what());
        return 1;
    }
}
