// The machine tool, run as the program it is, on a machine that holds a
// probe program (as a program and as a screen saver, without execute bits
// as an installation leaves its files), shortcuts to it, and uninstall
// entries that start it.
#include <it/ITRegSetup.h>
#include <it/ITRegistry.h>
#include <it/ITShellTool.h>
#include <platform/machine.h>
#include <platform/paths.h>
#include <test_support/HostFiles.h>
#include <win/kernel.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using lumo::test::RunCommand;
using lumo::test::ShellQuote;

void Write(const std::string& windows_path, const std::string& text)
{
    fs::path host = *platform::HostPathOf(windows_path);
    fs::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << text;
}

void CopyProbe(const std::string& windows_path)
{
    fs::path host = *platform::HostPathOf(windows_path);
    fs::create_directories(host.parent_path());
    fs::copy_file(PROBE_PATH, host, fs::copy_options::overwrite_existing);
    fs::permissions(host, fs::perms(0644));
}

void Register(const std::string& key, const char* display_name, const std::string& uninstall_string)
{
    std::string path = ITRegSetup::kUninstallKey + key;
    if (display_name) {
        ASSERT_TRUE(SetMachineString(path.c_str(), "DisplayName", display_name));
    }
    ASSERT_TRUE(SetMachineString(path.c_str(), "UninstallString", uninstall_string.c_str()));
}

TEST(MachineTool, CommandsAsTheUserTypesThem)
{
    CopyProbe("C:\\Tools\\probe.exe");
    CopyProbe("C:\\Tools\\Probe Saver.scr");
    ASSERT_TRUE(CreateDirectory("C:\\Links", nullptr));
    ITShellTool::CreateShortCutLinkFile("C:\\Links\\", "C:\\Tools\\probe.exe", "Probe");
    ITShellTool::CreateShortCutLinkFile("C:\\Links\\", "C:\\Tools\\Probe Saver.scr", "Probe Saver");
    ITShellTool::CreateShortCutLinkFile("C:\\Links\\", "C:\\Tools\\readme.txt", "Read me");
    Write("C:\\Links\\notes.lnk", "not a link");
    Register("Probe Product 1.0", "Probe Product 1.0", "\"C:\\Tools\\probe.exe\" exit=5");
    Register("Probe Tool 2.0", "Probe Tool 2.0", "\"C:\\Tools\\probe.exe\" exit=6");
    Register("Hidden 1.0", nullptr, "\"C:\\Tools\\probe.exe\"");
    Register("Broken 1.0", "Broken 1.0", "\"C:\\Tools\\missing.exe\"");

    const struct {
        std::vector<std::string> words;
        int exit_code;
        std::string out; // a part of standard output ("" for nothing at all)
        std::string err; // a part of standard error ("" for nothing at all)
    } cases[] = {
        // Programs by their Windows path, with the arguments as given.
        {{"run", "C:\\Tools\\probe.exe", "two words", "exit=3"}, 3, "args: [two words] [exit=3]\n", ""},
        {{"run", "c:/tools/PROBE.EXE"}, 0, "args:\n", ""},
        {{"run", "C:\\Tools\\missing.exe"}, 1, "", "machine: C:\\Tools\\missing.exe: no such program"},
        // Shortcuts: the target in its own folder; a screen saver gets /S
        // unless arguments are given.
        {{"open", "C:\\Links\\probe.lnk", "exit=4"}, 4, "args: [exit=4]\nfolder: C:\\Tools\n", ""},
        {{"open", "C:\\Links\\Probe Saver.lnk"}, 0, "args: [/S]\n", ""},
        {{"open", "C:\\Links\\Probe Saver.lnk", "/c"}, 0, "args: [/c]\n", ""},
        {{"open", "C:\\Links\\notes.lnk"}, 1, "", "machine: C:\\Links\\notes.lnk: not a shortcut that can be read"},
        {{"open", "C:\\Links\\missing.lnk"}, 1, "", "machine: C:\\Links\\missing.lnk: no such shortcut"},
        {{"open", "C:\\Links\\readme.lnk"}, 1, "", "C:\\Tools\\readme.txt, is not a program"},
        // Products: the ones with a display name, in the order of their keys.
        {{"products"},
         0,
         "Broken 1.0\t\"C:\\Tools\\missing.exe\"\nProbe Product 1.0\t\"C:\\Tools\\probe.exe\" exit=5\n"
         "Probe Tool 2.0\t\"C:\\Tools\\probe.exe\" exit=6\n",
         ""},
        // Uninstalling by the whole name or a prefix that only one has.
        {{"uninstall", "probe product 1.0"}, 5, "args: [exit=5]\n", ""},
        {{"uninstall", "Probe T", "/S"}, 6, "args: [exit=6] [/S]\n", ""},
        {{"uninstall", "Probe"}, 1, "", "\"Probe\" names several products: Probe Product 1.0, Probe Tool 2.0"},
        {{"uninstall", "Hidden"}, 1, "", "no installed product is called \"Hidden\""},
        {{"uninstall", "Broken"}, 1, "", "cannot start the uninstaller of Broken 1.0: no such program"},
        {{"root"}, 0, platform::MachineRoot().string() + "\n", ""},
        // Usage.
        {{"--help"}, 0, "usage: machine run PROGRAM", ""},
        {{"--version"}, 0, "machine ", ""},
        {{}, 2, "", "machine: no command given\nusage:"},
        {{"start", "x"}, 2, "", "machine: unknown command \"start\""},
        {{"run"}, 2, "", "machine: run needs a program"},
        {{"uninstall"}, 2, "", "machine: uninstall needs a product name"},
        {{"products", "all"}, 2, "", "machine: products takes no arguments"},
    };
    for (const auto& c : cases) {
        std::string command = MACHINE_PATH;
        for (const std::string& word : c.words)
            command += " " + ShellQuote(word);
        SCOPED_TRACE(command);
        lumo::test::CommandResult result = RunCommand(command);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
        if (c.out.empty())
            EXPECT_EQ(result.out, "");
        else
            EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
        if (c.err.empty())
            EXPECT_EQ(result.err, "");
        else
            EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

} // namespace
