// mkpackage and pkginfo, run as the programs they are.
#include <it/ITEndBlock.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using lumo::test::ReadAll;
using lumo::test::RunCommand;
using Result = lumo::test::CommandResult;

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

class PackageTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = lumo::test::MakeScratchFolder("tools");
        starter = dir / "starter.bin";
        WriteText(starter, std::string("MZ") + std::string(1000, 'x'));
        WriteText(dir / "setup" / "setup.exe", "stand-in setup program");
        WriteText(dir / "setup" / "setup.ini", "[PROGRAM]\nName=Aurora\n");
        WriteText(dir / "setup" / "data" / "face.bmp", std::string(5000, 'B'));
        WriteText(dir / "setup" / "data" / "empty.ini", "");
        WriteText(dir / "product" / "Aurora.scr", std::string(20000, 'S') + "end");
        WriteText(dir / "product" / "Uninstall.exe", "uninstaller");
    }

    Result MakePackage(const fs::path& output, const std::string& product = "product")
    {
        return RunCommand(std::string(MKPACKAGE_PATH) + " --starter " + starter.string() + " --setup " +
                          (dir / "setup").string() + " --product " + (dir / product).string() + " --output " +
                          output.string());
    }

    Result Info(const fs::path& package) { return RunCommand(std::string(PKGINFO_PATH) + " " + package.string()); }

    fs::path dir;
    fs::path starter;
};

TEST_F(PackageTools, RoundTripBuildsAPackageThatChecksOut)
{
    fs::path package = dir / "out" / "package.exe";
    fs::create_directories(package.parent_path());
    Result made = MakePackage(package);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    EXPECT_EQ(made.err, "");

    // Executable, the starter image unchanged at the front, a consistent trailer.
    struct stat st {};
    ASSERT_EQ(::stat(package.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    std::string bytes = ReadAll(package);
    std::string image = ReadAll(starter);
    EXPECT_EQ(bytes.substr(0, image.size()), image);
    ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    EXPECT_TRUE(block.IsValid());
    EXPECT_EQ(block.setup_offset, image.size());
    EXPECT_EQ(block.PackageLength(), bytes.size());

    // Each archive is a standard ZIP on its own: its offsets count from its
    // own first byte, so a stock unzip tests it without complaint.
    WriteText(dir / "setup.zip", bytes.substr(block.setup_offset, block.setup_size));
    WriteText(dir / "product.zip", bytes.substr(block.SetupEnd(), block.product_size));
    for (const char* zip : {"setup.zip", "product.zip"}) {
        Result tested = RunCommand("unzip -tq " + (dir / zip).string());
        EXPECT_EQ(tested.exit_code, 0) << zip << ": " << tested.out << tested.err;
    }
    Result listed = RunCommand("unzip -Z1 " + (dir / "setup.zip").string());
    EXPECT_EQ(listed.out, "data/\ndata/empty.ini\ndata/face.bmp\nsetup.exe\nsetup.ini\n");

    Result info = Info(package);
    EXPECT_EQ(info.exit_code, 0) << info.err;
    EXPECT_NE(info.out.find("setup offset 1002"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Aurora.scr"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("package OK"), std::string::npos) << info.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(package.parent_path()), fs::directory_iterator()), 1)
        << "only the package itself is left beside the output";
}

TEST_F(PackageTools, DamagedPackagesAreRejectedWithOneLine)
{
    fs::path good = dir / "good.exe";
    ASSERT_EQ(MakePackage(good).exit_code, 0);
    const std::string bytes = ReadAll(good);
    const ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));

    // A byte inside the product's deflated data of "Aurora.scr", found as the
    // middle of the product archive's first entry.
    std::string crc_damaged = bytes;
    crc_damaged[block.SetupEnd() + 30 + 10 + 5] ^= 0x55;
    std::string wrong_magic = bytes;
    wrong_magic[bytes.size() - 16] ^= 1;
    std::string truncated = bytes.substr(0, bytes.size() - 17) + bytes.substr(bytes.size() - 16);

    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"crc", crc_damaged, "damaged"},
        {"magic", wrong_magic, "wrong trailer magic"},
        {"truncated", truncated, "does not match the file length"},
        {"short", "MZ12345", "shorter than the 16-byte trailer"},
        {"starter only", bytes.substr(0, block.setup_offset), "wrong trailer magic"},
    };
    for (const Case& c : cases) {
        fs::path package = dir / "damaged.exe";
        WriteText(package, c.content);
        Result info = Info(package);
        EXPECT_EQ(info.exit_code, 1) << c.name;
        EXPECT_EQ(LineCount(info.err), 1) << c.name << ": " << info.err;
        EXPECT_NE(info.err.find(c.reason), std::string::npos) << c.name << ": " << info.err;
    }
}

TEST_F(PackageTools, FailuresLeaveNoOutputBehind)
{
    fs::path out_dir = dir / "out";
    fs::create_directories(out_dir);
    fs::path package = out_dir / "package.exe";

    // A missing product folder: no package, no temporary file.
    Result missing = MakePackage(package, "no-such-folder");
    EXPECT_NE(missing.exit_code, 0);
    EXPECT_EQ(LineCount(missing.err), 1) << missing.err;
    EXPECT_TRUE(fs::is_empty(out_dir));

    // An earlier package of that name survives a failed run unchanged.
    WriteText(package, "earlier package");
    EXPECT_NE(MakePackage(package, "no-such-folder").exit_code, 0);
    EXPECT_EQ(ReadAll(package), "earlier package");
    EXPECT_EQ(std::distance(fs::directory_iterator(out_dir), fs::directory_iterator()), 1);

    // Usage errors name the problem in one line before the usage line;
    // --help succeeds.
    for (const std::string& args : {std::string("--starter"), std::string("--bogus x"), std::string("")}) {
        Result usage = RunCommand(std::string(MKPACKAGE_PATH) + " " + args);
        EXPECT_EQ(usage.exit_code, 2) << args;
        EXPECT_EQ(LineCount(usage.err), 2) << args << ": " << usage.err;
        EXPECT_NE(usage.err.find("\nusage: mkpackage "), std::string::npos) << args << ": " << usage.err;
    }
    EXPECT_EQ(RunCommand(std::string(MKPACKAGE_PATH) + " --help").exit_code, 0);
    EXPECT_EQ(RunCommand(std::string(PKGINFO_PATH) + " --help").exit_code, 0);
    EXPECT_NE(RunCommand(std::string(PKGINFO_PATH)).exit_code, 0);
}

} // namespace
