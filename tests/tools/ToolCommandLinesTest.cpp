// The command line every tool shares, one tool per row: usage errors exit 2
// with the problem and the usage lines on standard error, failures exit 1
// with "tool: FILE: reason", --help and --version answer on standard output.
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using lumo::test::RunCommand;

// The argument strings are pasted into a command line as they stand, so an argument with
// backslashes carries its own single quotes. The expected file is a field of its own because the
// message shows it bare: the machine row passes 'C:\Tools\missing.exe' in quotes and expects it
// back without them.
struct ToolRow {
    const char* name;
    std::string path;
    // The arguments that name a missing file, and what follows "tool: FILE: ".
    std::string missing_args;
    std::string missing_file;
    std::string missing_reason;
    // The arguments that give a folder for a file, or a file for a folder.
    std::string wrong_args;
    std::string wrong_file;
    std::string wrong_reason;
    // The first line of a run without arguments ("" when the tool runs).
    std::string no_argument;
};

TEST(ToolCommandLines, EveryToolAnswersTheSameWay)
{
    const fs::path dir = lumo::test::MakeScratchFolder("cli");
    const std::string folder = (dir / "folder").string();
    const std::string file = (dir / "file").string();
    // The parent folder "missing" is not created either, so the path fails with the same reason
    // even before its last part is looked up.
    const std::string missing = (dir / "missing" / "face.bmp").string();
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // tool runs.
    std::ofstream(file) << "not a folder";
    // mkpackage wants four options at once. With these three filled in, the --starter value is the
    // one fault left, and the run can get past the usage check to exit code 1.
    const std::string rest = " --setup " + folder + " --product " + folder + " --output " + (dir / "out.exe").string();

    const ToolRow rows[] = {
        {"mkpackage", MKPACKAGE_PATH, "--starter " + missing + rest, missing, "No such file or directory",
         "--starter " + folder + rest, folder, "is a folder, not a file",
         "mkpackage: --starter, --setup, --product and --output are all required"},
        {"pkginfo", PKGINFO_PATH, missing, missing, "cannot open: No such file or directory", folder, folder,
         "not a regular file", "pkginfo: expected one package file"},
        {"skinview", SKINVIEW_PATH, "lint " + missing, missing, "No such file or directory",
         "render " + file + " " + folder, file, "is not a folder", "skinview: no command given"},
        {"skinart", SKINART_PATH, missing, missing, "No such file or directory", folder, folder,
         "is a folder, not a file", "skinart: expected an output file"},
        {"gallery", GALLERY_PATH, missing, missing, "No such file or directory", "--png " + file + " " + folder, file,
         "is not a folder", "gallery: expected a skin folder"},
        {"machine", MACHINE_PATH, "run 'C:\\Tools\\missing.exe'", "C:\\Tools\\missing.exe", "no such program",
         "open 'C:\\'", "C:\\", "is a folder, not a shortcut", "machine: no command given"},
        {"platform-sample", PLATFORM_SAMPLE_PATH, "--png " + missing, missing, "No such file or directory",
         "--png " + folder, folder, "is a folder, not a file", ""},
    };
    for (const ToolRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = row.name;
        const std::string usage = "usage: " + name + " ";
        auto run = [&](const std::string& args) { return RunCommand(row.path + " " + args); };

        // platform-sample has an empty text here because it runs without arguments, so there is no
        // usage error to expect.
        if (!row.no_argument.empty()) {
            const lumo::test::CommandResult none = run("");
            EXPECT_EQ(none.exit_code, 2);
            EXPECT_EQ(none.out, "");
            // rfind with position 0 tests for a prefix. pkginfo, for instance, must begin with
            // "pkginfo: expected one package file", a line end and "usage: pkginfo "; the usage
            // text after that is left open.
            EXPECT_EQ(none.err.rfind(row.no_argument + "\n" + usage, 0), 0u) << none.err;
        }

        const lumo::test::CommandResult help = run("--help");
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_EQ(help.out.rfind(usage, 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");

        const lumo::test::CommandResult version = run("--version");
        EXPECT_EQ(version.exit_code, 0);
        EXPECT_EQ(version.out, name + " " + PROJECT_VERSION_TEXT + "\n");
        EXPECT_FALSE(fs::exists("--version")) << "--version is not taken for a file name";

        const lumo::test::CommandResult unknown = run("--bogus");
        EXPECT_EQ(unknown.exit_code, 2);
        EXPECT_EQ(unknown.err.rfind(name + ": unknown option '--bogus'\n" + usage, 0), 0u) << unknown.err;

        const lumo::test::CommandResult absent = run(row.missing_args);
        EXPECT_EQ(absent.exit_code, 1);
        // The whole of standard error is compared, so a failure that also printed usage lines
        // would not pass.
        EXPECT_EQ(absent.err, name + ": " + row.missing_file + ": " + row.missing_reason + "\n");

        const lumo::test::CommandResult wrong = run(row.wrong_args);
        EXPECT_EQ(wrong.exit_code, 1);
        EXPECT_EQ(wrong.err, name + ": " + row.wrong_file + ": " + row.wrong_reason + "\n");
    }
    // Both mkpackage runs named this output file, and a failed run must not leave one behind.
    EXPECT_FALSE(fs::exists(dir / "out.exe"));
}

} // namespace
