// machine: uses the emulated machine that the installer writes to, from the
// host's shell. See docs/machine-tool.md.
#include "Products.h"
#include "Programs.h"

#include <cli/Cli.h>

#include <it/ITShellTool.h>
#include <mfc/CString.h>
#include <platform/machine.h>
#include <win/files.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kOk = cli::kOk;

const char kUsageText[] =
    "usage: machine run PROGRAM [ARGUMENT...]\n"
    "       machine open SHORTCUT [ARGUMENT...]\n"
    "       machine products\n"
    "       machine uninstall NAME [ARGUMENT...]\n"
    "       machine root\n"
    "       machine --help | --version\n"
    "\n"
    "Paths are Windows paths of the machine (quote them for the shell:\n"
    "'C:\\Windows\\System32\\Aurora.scr'). The machine is the one that\n"
    "LUMO_MACHINE_ROOT names, as for every program of the platform.\n"
    "\n"
    "run        starts PROGRAM with the arguments and waits for it\n"
    "open       starts the target of the shortcut (a .lnk file) with its\n"
    "           arguments and then these, in its working folder or else the\n"
    "           target's own; a screen saver without arguments gets /S, as\n"
    "           the shell opens one\n"
    "products   lists the installed products: display name, a tab, and the\n"
    "           command that uninstalls it\n"
    "uninstall  runs the uninstaller of the product whose display name is\n"
    "           NAME, or begins with it (without regard to case), with the\n"
    "           arguments (/S: silent)\n"
    "root       prints the machine's root folder on the host\n"
    "\n"
    "Exit status: the program's own for run, open and uninstall; otherwise 0\n"
    "success, 1 failure, 2 bad usage.\n";

const cli::Tool kTool("machine", kUsageText);

int Usage(const std::string& problem) { return kTool.Usage(problem); }

int Fail(const std::string& text) { return kTool.Fail(text); }

// A program or shortcut that cannot be used: "machine: PATH: reason".
int FailOn(const std::string& path, const std::string& reason) { return kTool.Fail(path, reason); }

int Finish(const machine::Started& started, const std::string& what)
{
    if (!started.ok)
        return Fail("cannot start " + what + ": " + started.error);
    return static_cast<int>(started.exit_code);
}

bool HasExtension(const std::string& path, const char* extension)
{
    return CString(path.c_str()).Right(static_cast<int>(std::strlen(extension))).CompareNoCase(extension) == 0;
}

// The commands' bodies take the words after the command: the operand
// first, then the program's arguments.
using Words = std::vector<std::string>;

Words After(const Words& words)
{
    return Words(words.begin() + 1, words.end());
}

int Run(const Words& words)
{
    const std::string& program = words.front();
    const machine::Started started = machine::RunAndWait(machine::CommandLineOf(program, After(words)));
    if (!started.ok)
        return FailOn(program, started.error);
    return static_cast<int>(started.exit_code);
}

int Open(const Words& words)
{
    const std::string& link = words.front();
    const Words args = After(words);
    ITShortCut shortcut;
    const DWORD attributes = GetFileAttributes(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FailOn(link, "no such shortcut");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FailOn(link, "is a folder, not a shortcut");
    if (!ITShellTool::ReadShortCutLinkFile(link.c_str(), shortcut))
        return FailOn(link, "not a shortcut that can be read");
    const std::string& target = shortcut.target;
    bool screen_saver = HasExtension(target, ".scr");
    if (!screen_saver && !HasExtension(target, ".exe"))
        return Fail("the target of " + link + ", " + target + ", is not a program (.exe or .scr)");
    std::string command = machine::CommandLineOf(target, {});
    if (!shortcut.arguments.empty())
        command += " " + shortcut.arguments;
    else if (screen_saver && args.empty())
        command += " /S";
    command = machine::WithArguments(command, args);
    std::string folder = shortcut.working_folder;
    if (folder.empty())
        folder = target.substr(0, target.find_last_of("\\/") + 1);
    return Finish(machine::RunAndWait(command, folder), target);
}

int Products(const Words&)
{
    for (const machine::Product& product : machine::InstalledProducts())
        std::printf("%s\t%s\n", product.display_name.c_str(), product.uninstall_string.c_str());
    return kOk;
}

int Uninstall(const Words& words)
{
    const std::string& name = words.front();
    std::vector<machine::Product> chosen = machine::ProductsNamed(machine::InstalledProducts(), name);
    if (chosen.empty())
        return Fail("no installed product is called \"" + name + "\" (machine products lists them)");
    if (chosen.size() > 1) {
        std::string names;
        for (const machine::Product& product : chosen)
            names += (names.empty() ? "" : ", ") + product.display_name;
        return Fail("\"" + name + "\" names several products: " + names);
    }
    const machine::Product& product = chosen.front();
    if (product.uninstall_string.empty())
        return Fail(product.display_name + " has no uninstaller");
    return Finish(machine::RunAndWait(machine::WithArguments(product.uninstall_string, After(words))),
                  "the uninstaller of " + product.display_name);
}

int Root(const Words&)
{
    std::printf("%s\n", platform::MachineRoot().c_str());
    return kOk;
}

struct Command {
    const char* name;
    const char* operand; // what the first word must be; null: no words
    int (*body)(const Words& words);
};

constexpr Command kCommands[] = {
    {"run", "a program", &Run},
    {"open", "a shortcut", &Open},
    {"products", nullptr, &Products},
    {"uninstall", "a product name", &Uninstall},
    {"root", nullptr, &Root},
};

} // namespace

int main(int argc, char** argv)
{
    if (std::optional<int> done = kTool.Start(argc, argv))
        return *done;
    Words words(argv + 1, argv + argc);
    if (words.empty())
        return Usage("no command given");
    const std::string name = words.front();
    for (const Command& command : kCommands) {
        if (name != command.name)
            continue;
        Words rest = After(words);
        if (command.operand && rest.empty())
            return Usage(name + " needs " + command.operand);
        if (!command.operand && !rest.empty())
            return Usage(name + " takes no arguments");
        return command.body(rest);
    }
    return Usage("unknown command \"" + name + "\"");
}
