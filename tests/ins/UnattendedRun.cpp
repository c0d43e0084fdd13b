/*
 * Builds setup packages in memory and runs the setup program without a display. PlaceSetupFolder()
 * has to come before a run, because the command enters the machine's "C:\Setup" and starts
 * setup.exe from there. RunSilent() waits for that command and gathers its results, while a test
 * that wants to kill the run midway gives the SilentCommand() line to Background instead.
 */
#include "UnattendedRun.h"

#include <it/ITEndBlock.h>
#include <it/ITPackageDigest.h>
#include <it/ZipFixture.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <algorithm>

namespace setup_test {

using lumo::test::ShellQuote;

fs::path MakeProductPackage(bool damaged, const std::string& saver_bytes, int small_files)
{
    const std::string saver =
        saver_bytes.empty() ? lumo::test::ReadAll(DemoProductFolder() / "Aurora.scr") : saver_bytes;
    const std::string uninstaller = lumo::test::ReadAll(DemoProductFolder() / "Uninstall.exe");
    std::vector<lumo::test::ZipEntry> entries = {{"Aurora.scr", saver, true}, {"Uninstall.exe", uninstaller, true}};
    // With small_files = 1024 this adds part0.dat to part1023.dat, 1024 bytes in all.
    for (int i = 0; i < small_files; ++i)
        entries.push_back({"part" + std::to_string(i) + ".dat", "x", true});
    lumo::test::Bytes product = lumo::test::BuildZip(entries);
    // Done after the archive is built, so the stored CRC is still that of the intact bytes.
    if (damaged)
        lumo::test::DamageStoredData(product, saver);
    const lumo::test::Bytes setup = lumo::test::BuildZip({{"setup.ini", "[PROGRAM]\n"}});
    const fs::path package = lumo::test::MakeScratchFolder("package") / "aurora_setup.exe";
    lumo::test::WriteFile(package, lumo::test::BuildPackage(std::string(4096, 'S'), setup, product));
    return package;
}

std::string ProductArchiveDigest(const fs::path& package)
{
    const std::string bytes = lumo::test::ReadAll(package);
    // The end block is the package's last 16 bytes, so the file must be at least that long. The
    // product archive begins where the setup archive ends.
    const ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    ITSha256 sha;
    sha.Update(std::string_view(bytes).substr(block.SetupEnd(), block.product_size));
    return sha.FinishHex();
}

void WriteDigestFile(const fs::path& setup, const std::string& product_digest)
{
    const ITPackageDigest digest{product_digest, std::string(64, '0')};
    lumo::test::WriteFile(setup / kITDigestFileName, digest.Format());
}

fs::path PlaceSetupFolder(const TestMachine& machine, const fs::path& source)
{
    const fs::path folder = machine.Host("C:\\Setup");
    // Without this, fs::copy() would fail on files already there, and files missing from the
    // source would linger. A folder that does not exist is no error.
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    return folder;
}

std::string SilentCommand(const TestMachine& machine, const SilentOptions& options, const fs::path& transcript)
{
    const fs::path folder = machine.Host("C:\\Setup");
    std::string run = "cd " + ShellQuote(folder.string()) +
                      " && env -u DISPLAY LUMO_BACKEND=headless LUMO_SETUP_SILENT=1 LUMO_MSGBOX_ANSWER=ok "
                      "LUMO_MSGBOX_TRANSCRIPT=" +
                      ShellQuote(transcript.string()) + " " + options.env + " ./setup.exe " +
                      ShellQuote(options.package);
    // The subshell keeps the cd from moving the postlude. If the program exits with 3, the
    // postlude still runs and the whole command exits with 3.
    if (!options.postlude.empty())
        run = "(" + run + "); code=$?; " + options.postlude + "; exit $code";
    // Wrapped last, so the postlude also sees the private mounts. Quoting leaves $? and $code to
    // the inner shell. If the prelude fails, the program is skipped and the prelude's status
    // becomes the code.
    if (!options.prelude.empty())
        run = "unshare -rm sh -c " + ShellQuote(options.prelude + " && " + run);
    return run;
}

SilentRun RunSilent(const TestMachine& machine, const SilentOptions& options)
{
    const fs::path transcript = lumo::test::MakeScratchFolder("boxes") / "boxes.txt";
    const auto result = lumo::test::RunCommand(SilentCommand(machine, options, transcript));
    return {result.exit_code, LogLines(result.out), result.err, platform::ReadMessageBoxTranscript(transcript)};
}

bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    // Compares whole lines, so a report line must be given without its source position, as
    // LogLines() leaves it.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace setup_test
