// The installation as a transaction, on the real setup program run
// unattended: killed (SIGKILL) after each of its steps over an earlier
// installation of the same product, and followed by a second run, the
// machine's files and registry are those of before or after a complete
// installation, never a mix; and a disk that fills up during the extraction
// leaves the earlier installation as it was.
#include "UnattendedRun.h"

#include <ins/INSExitCode.h>
#include <ins/INSInstallerApp.h>

#include <it/ITRegSetup.h>
#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <test_support/HostFiles.h>
#include <test_support/MachineSnapshot.h>
#include <test_support/TestRoot.h>
#include <win/error.h>
#include <win/handle.h>
#include <win/sync.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace setup_test {
namespace {

using lumo::test::MachineSnapshot;
using lumo::test::ReadAll;
using lumo::test::ShellQuote;

constexpr int kLastStep = 10;

// A machine in use with an earlier installation of the product: its screen
// saver of other bytes, installed completely from "C:\Downloads\old.exe".
struct EarlierMachine {
    TestMachine machine{MakeProductPackage()};

    EarlierMachine()
    {
        PlaceSetupFolder(machine);
        EXPECT_TRUE(SetMachineString((std::string(ITRegSetup::kUninstallKey) + "Other Product 2.0").c_str(),
                                     "DisplayName", "Other Product 2.0"));
        ITShellTool::DesktopFolder();
        fs::copy_file(MakeProductPackage(false, "the earlier screen saver"), machine.downloads / "old.exe");
        const SilentRun earlier = RunSilent(machine, {.package = "C:\\Downloads\\old.exe"});
        EXPECT_EQ(earlier.exit_code, 0) << earlier.err;
    }

    MachineSnapshot Snapshot() const
    {
        MachineSnapshot snapshot = lumo::test::TakeMachineSnapshot();
        snapshot.erase("Setup/log.txt");
        return snapshot;
    }
};

// Starts the unattended run with LUMO_SETUP_STOP_AFTER_STEP=step, waits
// until it has stopped there and kills it; its output.
std::string KillAfterStep(const TestMachine& machine, int step)
{
    const fs::path scratch = lumo::test::MakeScratchFolder("killed");
    const fs::path output = scratch / "output.txt";
    const std::string stopped = "Stopped after step " + std::to_string(step);
    {
        Background run(SilentCommand(machine, {.env = "LUMO_SETUP_STOP_AFTER_STEP=" + std::to_string(step)},
                                     scratch / "boxes.txt"),
                       output);
        EXPECT_TRUE(WaitUntil([&] { return Holds(LogLines(output), stopped); })) << ReadAll(output);
    } // killed here with SIGKILL, with its process group
    // Gone once its mutex is free.
    EXPECT_TRUE(WaitUntil([] {
        HANDLE mutex = ::CreateMutex(nullptr, FALSE, kINSMutexName);
        const bool free = ::GetLastError() != ERROR_ALREADY_EXISTS;
        ::CloseHandle(mutex);
        return free;
    }));
    return ReadAll(output);
}

// The snapshot with each shortcut as what it points to: a link file also
// holds its target's times, which differ from one machine to the next.
MachineSnapshot WithLinksRead(MachineSnapshot snapshot)
{
    for (auto& [name, content] : snapshot) {
        if (!name.ends_with(".lnk"))
            continue;
        ITShortCut shortcut;
        ITShellTool::ReadShortCutLinkFile(("C:\\" + name).c_str(), shortcut);
        content = "link to " + shortcut.target;
    }
    return snapshot;
}

TEST(Transaction, AKillAfterAnyStepLeavesTheStateOfBeforeOrAfterToTheNextRun)
{
    // What a complete installation over the earlier one leaves.
    MachineSnapshot complete;
    {
        EarlierMachine reference;
        ASSERT_EQ(RunSilent(reference.machine).exit_code, 0);
        complete = WithLinksRead(reference.Snapshot());
    }
    for (int step = 0; step <= kLastStep; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        EarlierMachine earlier;
        const MachineSnapshot before = earlier.Snapshot();
        KillAfterStep(earlier.machine, step);

        // The next run finishes what the killed one left, and is killed
        // before it changes anything itself.
        const std::string recovery = KillAfterStep(earlier.machine, 0);
        const bool journal_left = step >= 1;
        EXPECT_EQ(Holds(LogLines(recovery), "Finishing the interrupted installation of the journal C:\\Program "
                                            "Files\\Aurora.setup-journal"),
                  journal_left && step < kLastStep)
            << recovery;
        if (step < kLastStep)
            EXPECT_EQ(lumo::test::SnapshotDifferences(before, earlier.Snapshot()), "");
        else
            EXPECT_EQ(lumo::test::SnapshotDifferences(complete, WithLinksRead(earlier.Snapshot())), "");

        // And a whole run then installs as over the earlier installation.
        EXPECT_EQ(RunSilent(earlier.machine).exit_code, 0);
        EXPECT_EQ(lumo::test::SnapshotDifferences(complete, WithLinksRead(earlier.Snapshot())), "");
    }
}

// The installation folder on a volume with room for what the product's
// entries declare, but not for the pages its 1024 one-byte files take: the
// disk fills during the extraction, which fails, and the earlier
// installation there, the staging folder and the journal are as before the
// run (read inside the run's private mount, where the volume is).
TEST(Transaction, ADiskFullDuringTheExtractionIsUndone)
{
    if (!CanMakePrivateMounts())
        GTEST_SKIP() << "this machine cannot make private mounts (unshare -rm)";
    TestMachine machine(MakeProductPackage(false, "", 1024));
    PlaceSetupFolder(machine);
    const auto declared = fs::file_size(DemoProductFolder() / "Aurora.scr") +
                          fs::file_size(DemoProductFolder() / "Uninstall.exe") + 1024;
    const std::string room = std::to_string((declared + (1 << 20) - 1) / (1 << 20) + 1) + "m";
    const fs::path games = machine.Host("C:\\Games");
    fs::create_directories(games);
    const fs::path listing = lumo::test::MakeScratchFolder("listing") / "games.txt";
    const std::string volume = ShellQuote(games.string());
    const SilentRun run = RunSilent(
        machine, {.env = "LUMO_SETUP_FOLDER='C:\\Games\\Aurora'",
                  .prelude = "mount -t tmpfs -o size=" + room + " tmpfs " + volume + " && mkdir " + volume +
                             "/Aurora && echo earlier > " + volume + "/Aurora/old.txt",
                  .postlude = "cd " + volume + " && find . | sort > " + ShellQuote(listing.string()) +
                              " && cat Aurora/old.txt >> " + ShellQuote(listing.string())});
    EXPECT_EQ(run.exit_code, INS_EXIT_EXTRACTION_FAILED) << run.err;
    EXPECT_TRUE(Holds(run.out, "Undo: removing the staging folder C:\\Games\\Aurora.setup-new\\"));
    EXPECT_EQ(ReadAll(listing), ".\n./Aurora\n./Aurora/old.txt\nearlier\n");
    EXPECT_FALSE(fs::exists(machine.Host("C:\\Windows\\System32\\Aurora.scr")));
}

} // namespace
} // namespace setup_test
