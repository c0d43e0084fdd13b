// Unattended runs of the real setup program: packages built in the test
// from the demo product (so a test can damage an entry or write the digest
// file itself), the demo setup folder as "C:\Setup" of the test's machine,
// and the setup program started there with LUMO_SETUP_SILENT=1 on the
// headless display, as the starter starts it with /S.
#pragma once

#include "SetupRun.h"

#include <platform/message_box.h>

#include <filesystem>
#include <string>
#include <vector>

namespace setup_test {

// A package of a stand-in starter image, a small setup archive and the
// demo product's archive (its entries stored, the screen saver first).
// With `damaged`, one byte of the screen saver's data is flipped: its CRC
// no longer matches while the archive's structure stays whole.
// `saver` replaces the screen saver's bytes (an earlier version of it).
// `small_files` one-byte entries follow the product's two programs.
fs::path MakeProductPackage(bool damaged = false, const std::string& saver = "", int small_files = 0);

// The SHA-256 of the product archive's bytes in a package, as the digest
// file names it.
std::string ProductArchiveDigest(const fs::path& package);

// Writes "package_digest.ini" into the setup folder, naming that digest of
// the product archive.
void WriteDigestFile(const fs::path& setup, const std::string& product_digest);

// Copies the setup folder (default: the demo's) to "C:\Setup" of the
// machine; returns its host path.
fs::path PlaceSetupFolder(const TestMachine& machine, const fs::path& source = DemoSetupFolder());

// How "C:\Setup\setup.exe" is run unattended: `env` is added to the
// environment; `prelude` runs first in a private mount namespace, and
// `postlude` after the program in it (its exit code stays the run's);
// `package` is the starter path it is given.
struct SilentOptions {
    std::string env{};
    std::string prelude{};
    std::string postlude{};
    std::string package = "C:\\Downloads\\aurora_setup.exe";
};

// The shell command of such a run; its boxes go to `transcript` (any box is
// answered at once, so that none can wait).
std::string SilentCommand(const TestMachine& machine, const SilentOptions& options, const fs::path& transcript);

struct SilentRun {
    int exit_code = -1;
    std::vector<std::string> out; // its standard output, as LogLines gives it
    std::string err;
    std::vector<platform::MessageBoxRecord> boxes;
};

// Runs the command above and waits for it.
SilentRun RunSilent(const TestMachine& machine, const SilentOptions& options = {});

// Whether the lines hold the line.
bool Holds(const std::vector<std::string>& lines, const std::string& line);

} // namespace setup_test
