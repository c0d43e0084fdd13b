// What a package's programs need from the user's machine: the ELF reader on
// the real starter and on damaged files, and the warnings of mkpackage and
// pkginfo on packages made of small fixtures.
#include <portability/ElfDynamic.h>
#include <portability/UserMachine.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using lumo::test::ReadAll;

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Overwriting is needed because the package test first writes a placeholder setup/setup.exe, which
// some cases then replace with a real program.
void CopyInto(const fs::path& file, const fs::path& target)
{
    fs::create_directories(target.parent_path());
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
}

// Returns the matching lines in order with the prefix cut off. "mkpackage: warning: X" and
// "warning: X" both become X, so one expected list serves for both programs.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

// An exit code of -1 stands for a program that did not end by itself, for instance one killed by a
// signal.
struct Output {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// The output goes through two files in the scratch folder, which the next run there overwrites;
// both are read back before the function returns.
Output RunCommand(const std::string& command, const fs::path& scratch)
{
    int status = std::system((command + " >" + (scratch / "out").string() + " 2>" + (scratch / "err").string()).c_str());
    return Output{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(scratch / "out"), ReadAll(scratch / "err")};
}

TEST(Portability, TheStarterNeedsOnlyTheCLibraryAndLooksBesideItself)
{
    if (!LUMO_WX_STATIC)
        GTEST_SKIP() << "this build links Debian's shared wxWidgets library";
    if (LUMO_SANITIZED)
        GTEST_SKIP() << "the sanitizer build links the sanitizers' runtime libraries";
    portability::ElfDynamic starter = portability::ReadElfDynamic(ReadAll(STARTER_PATH));
    ASSERT_EQ(starter.error, "");
    EXPECT_TRUE(starter.elf && starter.executable && starter.x86_64);
    // The dynamic loader may be listed beside the C library, as it comes with it; any other name
    // would be a library the user might lack.
    for (const std::string& library : starter.needed)
        EXPECT_TRUE(library == "libc.so.6" || library == "ld-linux-x86-64.so.2") << library;
    // $ORIGIN is the folder of the program itself. The loader ignores the older rpath when a
    // runpath is present, so the runpath has to be empty for this entry to count.
    EXPECT_EQ(starter.rpath, std::vector<std::string>{"$ORIGIN"});
    EXPECT_TRUE(starter.runpath.empty());
}

TEST(Portability, TheReaderTakesEveryPrefixOfAProgramWithoutReadingOutsideIt)
{
    // Cut at every length: each piece is read as well as it can be, or
    // refused with a reason; the sanitizer build sees any read outside.
    const std::string whole = ReadAll(FIXTURE_PROGRAM);
    portability::ElfDynamic full = portability::ReadElfDynamic(whole);
    ASSERT_EQ(full.error, "");
    // These two facts carry the warning test below: the fixture program needs this library and
    // looks for it in lib beside itself.
    EXPECT_NE(std::find(full.needed.begin(), full.needed.end(), "liblumofixture.so.1"), full.needed.end());
    EXPECT_EQ(full.runpath.front(), "$ORIGIN/lib");
    EXPECT_EQ(portability::ReadElfDynamic(ReadAll(FIXTURE_LIBRARY)).soname, "liblumofixture.so.1");
    int refused = 0;
    // Tries the lengths 0, 37, 74 and so on, which end in different places of the headers and
    // tables.
    for (std::size_t length = 0; length < whole.size(); length += 37) {
        portability::ElfDynamic piece = portability::ReadElfDynamic(std::string_view(whole).substr(0, length));
        refused += !piece.error.empty();
    }
    EXPECT_GT(refused, 0);
    // A script is no ELF file at all, which the reader reports through elf.
    EXPECT_FALSE(portability::ReadElfDynamic("#!/bin/sh\necho not a program\n").elf);
}

TEST(Portability, TheUserMachineHasTheCAndXLibrariesOnly)
{
    for (const char* library : {"libc.so.6", "libX11.so.6", "libXext.so.6", "libxcb.so.1", "libstdc++.so.6"})
        EXPECT_TRUE(portability::UserMachineHas(library)) << library;
    // Libraries such as these have to be linked in or carried by the package; counting them as
    // present would silence the warnings about them.
    for (const char* library : {"libwx_baseu-3.2.so.0", "libfreetype.so.6", "libfontconfig.so.1", "libpng16.so.16",
                                "libminizip.so.1", "libdeflate.so.0"})
        EXPECT_FALSE(portability::UserMachineHas(library)) << library;
}

// A 32-bit ELF file for another processor, with nothing else in it.
std::string ForeignProgram()
{
    // 52 bytes are exactly one 32-bit ELF header. The bytes left at zero give it no program
    // headers and no sections.
    std::string file(52, '\0');
    // After the magic come 1 for 32-bit, 1 for little-endian and 1 for the version. The literal is
    // split because E is a hexadecimal digit and would otherwise be taken into the \x7f escape.
    file.replace(0, 7, "\x7f" "ELF\x01\x01\x01", 7);
    file[18] = 3;   // EM_386
    file[42] = 32;  // program header size
    return file;
}

TEST(Portability, MkpackageAndPkginfoWarnAboutWhatIsNeitherOnTheMachineNorCarried)
{
    const std::string needs = "needs liblumofixture.so.1, which the user's machine does not have and the package "
                              "does not carry";
    // An empty starter means the normal fixture starter. The library counts as carried when it
    // lies in lib beside the program within the same archive: for product/bin/saver.scr that is
    // product/bin/lib, while setup/lib does not help a program of the product.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // source, place in the package folders
        std::string starter;
        std::vector<std::string> warnings;
    } cases[] = {
        {"carried where the run path leads", {{FIXTURE_PROGRAM, "setup/setup.exe"},
                                              {FIXTURE_LIBRARY, "setup/lib/liblumofixture.so.1"}}, "", {}},
        {"not carried", {{FIXTURE_PROGRAM, "setup/setup.exe"}}, "", {"setup archive: setup.exe " + needs}},
        {"beside, not in lib", {{FIXTURE_PROGRAM, "setup/setup.exe"},
                                {FIXTURE_LIBRARY, "setup/liblumofixture.so.1"}}, "",
         {"setup archive: setup.exe " + needs}},
        {"in the other archive", {{FIXTURE_PROGRAM, "product/Aurora.scr"},
                                  {FIXTURE_LIBRARY, "setup/lib/liblumofixture.so.1"}}, "",
         {"product archive: Aurora.scr " + needs}},
        {"a program in a subfolder", {{FIXTURE_PROGRAM, "product/bin/saver.scr"},
                                      {FIXTURE_LIBRARY, "product/bin/lib/liblumofixture.so.1"}}, "", {}},
        {"the starter", {}, FIXTURE_PROGRAM, {"the starter " + needs}},
        {"damaged and foreign files", {{"damaged", "setup/broken.exe"}, {"foreign", "product/old.exe"}}, "",
         {"setup archive: broken.exe is an ELF file that cannot be read (damaged ELF header)",
          "product archive: old.exe is built for another processor than the user's machine (x86-64)"}},
    };
    for (const Case& c : cases) {
        fs::path dir = lumo::test::MakeScratchFolder("package");
        fs::create_directories(dir / "setup");
        fs::create_directories(dir / "product");
        // The minimum that mkpackage accepts: setup.ini, setup.exe and a product file. The
        // placeholders are plain text, not ELF files, so they cause no warnings of their own.
        WriteText(dir / "setup" / "setup.ini", "[PROGRAM]\n");
        WriteText(dir / "setup" / "setup.exe", "not a program");
        WriteText(dir / "product" / "readme.txt", "not a program");
        for (const auto& [source, place] : c.files) {
            // Seven bytes that announce a 64-bit ELF file and 20 zero bytes: 27 in all, where a
            // 64-bit header takes 64.
            if (source == "damaged")
                WriteText(dir / place, std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(20, '\0'));
            else if (source == "foreign")
                WriteText(dir / place, ForeignProgram());
            else
                CopyInto(source, dir / place);
        }
        std::string starter = c.starter.empty() ? std::string(FIXTURE_STARTER) : c.starter;
        fs::path package = dir / "package.exe";
        Output made = RunCommand(std::string(MKPACKAGE_PATH) + " --starter " + starter + " --setup " + (dir / "setup").string() +
                              " --product " + (dir / "product").string() + " --output " + package.string(),
                          dir);
        // Missing libraries are a warning, not an error, so the package is made all the same.
        EXPECT_EQ(made.exit_code, 0) << c.name << ": " << made.err;
        EXPECT_EQ(LinesStartingWith(made.err, "mkpackage: warning: "), c.warnings) << c.name;

        Output info = RunCommand(std::string(PKGINFO_PATH) + " " + package.string(), dir);
        EXPECT_EQ(info.exit_code, 0) << c.name << ": " << info.err;
        // pkginfo prints its warnings on standard output as part of its report, where mkpackage
        // uses standard error; the texts must be the same.
        EXPECT_EQ(LinesStartingWith(info.out, "warning: "), c.warnings) << c.name;
        // The reassuring line has to appear exactly when there are no warnings, so both sides are
        // compared as truth values.
        EXPECT_EQ(info.out.find("shared libraries: the user's machine has every one") != std::string::npos,
                  c.warnings.empty())
            << c.name;
    }
}

} // namespace
