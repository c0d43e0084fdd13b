// The setup program of the starter benchmark. It notes when it started, and,
// while the starter that started it waits, the starter's peak resident size
// and the shared libraries it has loaded; then it holds the setup mutex for
// a moment and ends, which ends the starter's wait.
//
// The notes go to the host file that LUMO_BENCH_PROBE names, one per line:
// "started <CLOCK_MONOTONIC nanoseconds>", "peak_kib <VmHWM>", "library
// <path>" for every shared library mapped into the starter.
#include <win/kernel.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include <unistd.h>

int main()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* report = std::getenv("LUMO_BENCH_PROBE");
    if (!report || !*report)
        return 1;
    FILE* out = std::fopen(report, "w");
    if (!out)
        return 1;
    std::fprintf(out, "started %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);

    // The starter is the parent: it is polling for the mutex now, so its
    // extraction is over.
    std::string parent = "/proc/" + std::to_string(getppid());
    char line[4096];
    if (FILE* status = std::fopen((parent + "/status").c_str(), "r")) {
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::fprintf(out, "peak_kib %ld\n", std::atol(line + 6));
        std::fclose(status);
    }
    std::set<std::string> libraries;
    if (FILE* maps = std::fopen((parent + "/maps").c_str(), "r")) {
        while (std::fgets(line, sizeof line, maps)) {
            const char* path = std::strchr(line, '/');
            if (!path)
                continue;
            std::string file(path);
            if (!file.empty() && file.back() == '\n')
                file.pop_back();
            if (file.find(".so") != std::string::npos)
                libraries.insert(file);
        }
        std::fclose(maps);
    }
    for (const std::string& library : libraries)
        std::fprintf(out, "library %s\n", library.c_str());
    std::fclose(out);

    // Held long enough for the starter's next look (every 20 ms); ending
    // releases it, as the real setup program's end does.
    CreateMutex(nullptr, TRUE, "RO Rodidudor Odov Mutex");
    Sleep(100);
    return 0;
}
