#include <bench_support/BenchProcess.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <algorithm>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// Idle time of every processor so far, from /proc/stat (index: processor
// number).
std::vector<unsigned long long> IdleTimes()
{
    std::vector<unsigned long long> idle;
    std::ifstream in("/proc/stat");
    std::string line;
    while (std::getline(in, line)) {
        unsigned cpu = 0;
        unsigned long long user = 0, nice = 0, system = 0, idle_time = 0, iowait = 0;
        if (std::sscanf(line.c_str(), "cpu%u %llu %llu %llu %llu %llu", &cpu, &user, &nice, &system, &idle_time,
                        &iowait) != 6)
            continue;
        if (idle.size() <= cpu)
            idle.resize(cpu + 1);
        idle[cpu] = idle_time + iowait;
    }
    return idle;
}

// The processor set for a child with cpus processors: those of this
// process's set that were idle longest over a short look. On a machine that
// others load too, a contender pinned to a busy processor would wait for it
// while the scheduler could have moved it.
cpu_set_t IdlestCpus(const cpu_set_t& allowed, int cpus)
{
    const auto before = IdleTimes();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto after = IdleTimes();
    std::vector<std::pair<unsigned long long, int>> ranked;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            ranked.emplace_back(size_t(cpu) < std::min(before.size(), after.size()) ? after[cpu] - before[cpu] : 0,
                                cpu);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int i = 0; i < cpus && i < int(ranked.size()); ++i)
        CPU_SET(ranked[i].second, &chosen);
    return chosen;
}

} // namespace

void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", std::filesystem::path(SelfPath()).filename().c_str(), what.c_str());
    std::exit(1);
}

int UsableCpus()
{
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
}

std::filesystem::path MakeWorkFolder(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        Fail("cannot make a work folder");
    UseMachineRootIn(pattern);
    return pattern;
}

void UseMachineRootIn(const std::filesystem::path& folder)
{
    setenv("LUMO_MACHINE_ROOT", (folder / "machine").c_str(), 1);
}

std::string SelfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

ProcessRun RunProcess(const std::vector<std::string>& args, int cpus, const std::string& out_file)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!out_file.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // The child inherits the processor set: this process takes the child's
    // set for the moment of the start and its own back at once.
    cpu_set_t own;
    const bool pin = cpus > 0 && sched_getaffinity(0, sizeof own, &own) == 0;
    if (pin) {
        const cpu_set_t chosen = IdlestCpus(own, cpus);
        sched_setaffinity(0, sizeof chosen, &chosen);
    }

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    if (pin)
        sched_setaffinity(0, sizeof own, &own);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peak_kib = usage.ru_maxrss;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double TimeProcess(const std::vector<std::string>& args, int cpus)
{
    const ProcessRun run = RunProcess(args, cpus);
    if (run.exit_code != 0)
        Fail("failed: " + args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
    return run.seconds;
}

} // namespace bench
