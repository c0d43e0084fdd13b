// mkpackage and pkginfo, run as the programs they are.
#include "ZipFixture.h"

#include <it/ITEndBlock.h>
#include <test_support/HostFiles.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Counts newline characters, so "a\nb" gives 1 and an empty string gives 0. A test that expects 1
// therefore also requires that the message ends its line.
int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Holds a small setup folder, a product folder and a private copy of the starter, from which the
// tests build packages with mkpackage and inspect them with pkginfo. The refusal test calls SetUp
// again for each of its cases, so SetUp must give a complete fresh state whatever the members held
// before.
class PackageTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = lumo::test::MakeScratchFolder("tools");
        starter = dir / "starter.bin";
        // copy_file without options throws when the target exists, so the scratch folder must come
        // without a starter.bin, also on the repeated calls of SetUp.
        fs::copy_file(FIXTURE_STARTER, starter);
        WriteText(dir / "setup" / "setup.exe", "stand-in setup program");
        WriteText(dir / "setup" / "setup.ini", "[PROGRAM]\nName=Aurora\n");
        // The subfolder makes mkpackage write a folder entry data/. The contents and the 5000
        // bytes are repeated in the digest test's setup_files, which must stay equal to these or
        // the recorded digest no longer fits.
        WriteText(dir / "setup" / "data" / "face.bmp", std::string(5000, 'B'));
        // A file of length zero, to cover an entry without data.
        WriteText(dir / "setup" / "data" / "empty.ini", "");
        WriteText(dir / "product" / "Aurora.scr", std::string(20000, 'S') + "end");
        WriteText(dir / "product" / "Uninstall.exe", "uninstaller");
    }

    // Takes the product as a folder name below dir, so a test can name one that does not exist.
    // The starter comes from the member, which some cases point at another file before the call.
    Result MakePackage(const fs::path& output, const std::string& product = "product")
    {
        return RunCommand(std::string(MKPACKAGE_PATH) + " --starter " + starter.string() + " --setup " +
                          (dir / "setup").string() + " --product " +
                          (dir / product).string() + " --output " + output.string());
    }

    Result Info(const fs::path& package) { return RunCommand(std::string(PKGINFO_PATH) + " " + package.string()); }

    fs::path dir;
    // What MakePackage passes as --starter; cases that need an unsuitable starter assign another
    // path here and leave the copied file alone.
    fs::path starter;
};

TEST_F(PackageTools, RoundTripBuildsAPackageThatChecksOut)
{
    fs::path package = dir / "out" / "package.exe";
    fs::create_directories(package.parent_path());
    Result made = MakePackage(package);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    // mkpackage also writes its warnings to standard error, so an empty stream shows that it had
    // nothing to warn about, besides no errors.
    EXPECT_EQ(made.err, "");

    // Executable, the starter image unchanged at the front, a consistent trailer.
    struct stat st {};
    ASSERT_EQ(::stat(package.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the nine permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    std::string bytes = ReadAll(package);
    std::string image = ReadAll(starter);
    EXPECT_EQ(bytes.substr(0, image.size()), image);
    // The trailer is the last 16 bytes of the package. Subtracting 16 from the size is sound here
    // because the file holds at least the starter in front of it.
    ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    EXPECT_TRUE(block.IsValid());
    // The setup archive starts directly behind the starter, with no padding between them.
    EXPECT_EQ(block.setup_offset, image.size());
    EXPECT_EQ(block.PackageLength(), bytes.size());

    // Each archive is a standard ZIP on its own: its offsets count from its
    // own first byte, so a stock unzip tests it without complaint.
    WriteText(dir / "setup.zip", bytes.substr(block.setup_offset, block.setup_size));
    // The product archive follows the setup archive at once and is product_size bytes long, so the
    // trailer's offset and two sizes are enough to cut out both.
    WriteText(dir / "product.zip", bytes.substr(block.SetupEnd(), block.product_size));
    for (const char* zip : {"setup.zip", "product.zip"}) {
        // unzip -t decompresses every entry and compares its CRC, so exit status 0 covers the data
        // as well as the headers.
        Result tested = RunCommand("unzip -tq " + (dir / zip).string());
        EXPECT_EQ(tested.exit_code, 0) << zip << ": " << tested.out << tested.err;
    }
    Result listed = RunCommand("unzip -Z1 " + (dir / "setup.zip").string());
    // -Z1 prints bare names in archive order. The folder entry must precede the files in it, and
    // package_digest.ini comes last although it would sort before setup.exe.
    EXPECT_EQ(listed.out, "data/\ndata/empty.ini\ndata/face.bmp\nsetup.exe\nsetup.ini\npackage_digest.ini\n");

    Result info = Info(package);
    EXPECT_EQ(info.exit_code, 0) << info.err;
    // The comma ends the number: without it an offset of 1234 would also be found in 12345.
    EXPECT_NE(info.out.find("setup offset " + std::to_string(image.size()) + ","), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Aurora.scr"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("package OK"), std::string::npos) << info.out;
    // The product archive's digest is that of its bytes in the package.
    Result sum = RunCommand("sha256sum " + (dir / "product.zip").string());
    ASSERT_EQ(sum.exit_code, 0);
    // sha256sum prints 64 hexadecimal digits and then the file name, so the first 64 characters
    // are the digest alone.
    EXPECT_NE(info.out.find("digest: product archive " + sum.out.substr(0, 64) + ", matches\n"), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("digest: setup files "), std::string::npos) << info.out;
    // The distance from a directory iterator to the end iterator is the number of entries; 1 means
    // that no temporary file stayed behind.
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
    // A ZIP local header has 30 fixed bytes and the name "Aurora.scr" has 10, so with no extra
    // field the data starts at 40 and this changes its sixth byte. The archive's length stays the
    // same, so the trailer still fits and the fault shows up in the entry's data.
    crc_damaged[block.SetupEnd() + 30 + 10 + 5] ^= 0x55;
    std::string wrong_magic = bytes;
    // The first byte of the trailer belongs to its magic; one flipped bit is enough to have it
    // refused.
    wrong_magic[bytes.size() - 16] ^= 1;
    // Drops the byte just before the trailer and keeps the trailer itself, so the recorded sizes
    // add up to one byte more than the file has.
    std::string truncated = bytes.substr(0, bytes.size() - 17) + bytes.substr(bytes.size() - 16);
    // The opposite of the truncated file: 100 extra bytes before an intact trailer, so the file is
    // longer than the recorded sizes say.
    std::string padded = bytes.substr(0, bytes.size() - 16) + std::string(100, '\0') + bytes.substr(bytes.size() - 16);

    // Each case is a complete file and a part of the message expected for it. "short" has 7 bytes,
    // too few to hold a trailer, while in "starter only" the last 16 bytes of the starter are
    // taken for one and fail on the magic.
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"crc", crc_damaged, "damaged"},
        {"magic", wrong_magic, "wrong trailer magic"},
        {"truncated", truncated, "does not match the file length"},
        {"padded", padded, "does not match the file length"},
        {"short", "MZ12345", "shorter than the 16-byte trailer"},
        {"starter only", bytes.substr(0, block.setup_offset), "wrong trailer magic"},
    };
    // Every file must give exit status 1 and exactly one line of error, which has to contain the
    // case's reason; the case name in the failure text tells which file it was.
    for (const Case& c : cases) {
        fs::path package = dir / "damaged.exe";
        WriteText(package, c.content);
        Result info = Info(package);
        EXPECT_EQ(info.exit_code, 1) << c.name;
        EXPECT_EQ(LineCount(info.err), 1) << c.name << ": " << info.err;
        EXPECT_NE(info.err.find(c.reason), std::string::npos) << c.name << ": " << info.err;
    }
}

// Rewrites the local and central headers of every entry named name: at
// offset (from the header's start) the local and the central header hold
// the same field 2 bytes later in the central one.
void PatchHeaders(lumo::test::Bytes& zip, const std::string& name, size_t local_offset, uint16_t value)
{
    // The bound of 46 bytes, the fixed size of a central header, keeps the signature, the fixed
    // fields and the start of the name inside the archive for both kinds of header.
    for (size_t at = 0; at + 46 <= zip.size(); ++at) {
        // The two signatures differ in their last two bytes: 3 and 4 for a local header, 1 and 2
        // for a central one.
        const bool local = zip.compare(at, 4, "PK\x03\x04") == 0, central = zip.compare(at, 4, "PK\x01\x02") == 0;
        if (!local && !central)
            continue;
        // The name directly follows the fixed part of the header, which is 30 bytes long in a
        // local and 46 in a central header.
        const size_t name_at = at + (local ? 30 : 46);
        if (zip.compare(name_at, name.size(), name) != 0)
            continue;
        // For local offset 6 this gives byte 6 of a local and byte 8 of a central header. Both
        // copies must change, because a reader may go by either of them.
        const size_t field = at + local_offset + (central ? 2 : 0);
        // ZIP numbers are little-endian, so the low byte goes first: 12 is stored as 0C 00.
        zip[field] = char(value & 0xFF);
        zip[field + 1] = char(value >> 8);
    }
}

TEST_F(PackageTools, PkginfoRejectsWhatTheProgramsWouldNotInstall)
{
    using lumo::test::BuildZip;
    using lumo::test::ZipEntry;
    const std::string image = ReadAll(starter);
    const std::vector<ZipEntry> setup = {{"setup.exe", "program"}, {"setup.ini", "[PROGRAM]\n"}};
    // Takes both lists by value and returns the first followed by the second, so setup itself
    // stays unchanged for the other cases. The order matters, since some of the rules look at the
    // entries before an entry.
    auto with = [](std::vector<ZipEntry> entries, std::vector<ZipEntry> more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    lumo::test::Bytes zero_byte = BuildZip({{"a#b", "x"}});
    // The name stands in the local and in the central header, so the search continues until no
    // copy is left; a patched copy no longer matches. The zero byte replaces one character, so no
    // length or offset in the archive changes.
    for (size_t at = zero_byte.find("a#b"); at != std::string::npos; at = zero_byte.find("a#b", at))
        zero_byte[at + 1] = '\0';
    lumo::test::Bytes encrypted = BuildZip({{"Aurora.scr", "saver"}});
    // Offset 6 is the general purpose flag field, whose bit 0 marks an entry as encrypted. The
    // data stays plain, so the refusal has to come from the flag.
    PatchHeaders(encrypted, "Aurora.scr", 6, 1);
    lumo::test::Bytes bzip2 = BuildZip({{"Aurora.scr", "saver"}});
    // Offset 8 is the compression method, and 12 is the number that the ZIP format gives to bzip2.
    PatchHeaders(bzip2, "Aurora.scr", 8, 12);
    const lumo::test::Bytes product = BuildZip({{"Aurora.scr", "saver"}});

    // Each case spoils one of the three parts and leaves the others sound, so the reason found is
    // that of the spoiled part. "no setup.exe" holds neither setup.exe nor setup.ini and expects
    // the message about setup.exe, so that check has to report first.
    struct Case {
        const char* name;
        std::string image;
        lumo::test::Bytes setup_zip, product_zip;
        std::string reason;
    } cases[] = {
        {"absolute", image, BuildZip(setup), BuildZip({{"/etc/x", "x"}}),
         "entry \"/etc/x\" of the product archive: its name is absolute"},
        {"drive letter", image, BuildZip(setup), BuildZip({{"C:x", "x"}}), "\"C:x\" of the product archive: its name starts with a drive letter"},
        {"parent folder", image, BuildZip(setup), BuildZip({{"a/../../x", "x"}}), "its name holds a \"..\" component"},
        {"zero byte", image, BuildZip(setup), zero_byte, "entry \"a\\x00b\" of the product archive: its name holds a zero byte"},
        {"empty name", image, BuildZip(setup), BuildZip({{"", "x"}}), "its name is empty"},
        {"encrypted", image, BuildZip(setup), encrypted, "entry \"Aurora.scr\" of the product archive: it is encrypted"},
        {"method", image, BuildZip(setup), bzip2, "its compression method is not supported"},
        {"same name twice", image, BuildZip(setup), BuildZip({{"Aurora.scr", "a"}, {"AURORA.SCR", "b"}}),
         "entry \"AURORA.SCR\" of the product archive: an earlier entry has the same name"},
        {"folder not made", image, BuildZip(with(setup, {{"data/face.bmp", "x"}})), product,
         "entry \"data/face.bmp\" of the setup archive: no entry before it makes its folder"},
        {"folder made twice", image, BuildZip(with(setup, {{"data/", ""}, {"Data/", ""}})), product,
         "entry \"Data/\" of the setup archive: an earlier entry makes a folder of the same name"},
        {"the starter's marker", image, BuildZip(with(setup, {{"_starter.lock", "x"}})), product,
         "entry \"_starter.lock\" of the setup archive: its name is that of the starter's marker file"},
        {"no setup.ini", image, BuildZip({{"setup.exe", "program"}}), product, "the setup archive has no setup.ini"},
        {"no setup.exe", image, BuildZip({{"readme.txt", "x"}}), product, "the setup archive has no setup.exe"},
        {"starter no program", "MZ" + std::string(1000, 'x'), BuildZip(setup), product,
         "the starter is not an executable program"},
        {"starter already a package", ReadAll(dir / "good.exe"), BuildZip(setup), product,
         "the starter already carries a package"},
    };
    // The last case needs a real package as its starter, so one is built before the loop.
    ASSERT_EQ(MakePackage(dir / "good.exe").exit_code, 0);
    // The table was filled before good.exe was built, so the image is read again here. The index
    // picks the last element: the case "starter already a package" must stay at the end of the
    // table.
    cases[std::size(cases) - 1].image = ReadAll(dir / "good.exe");
    for (const Case& c : cases) {
        fs::path package = dir / "bad.exe";
        // BuildPackage joins the parts without mkpackage, which would refuse these contents
        // itself.
        lumo::test::WriteFile(package, lumo::test::BuildPackage(c.image, c.setup_zip, c.product_zip));
        Result info = Info(package);
        EXPECT_EQ(info.exit_code, 1) << c.name << ": " << info.out;
        EXPECT_EQ(LineCount(info.err), 1) << c.name << ": " << info.err;
        EXPECT_NE(info.err.find(c.reason), std::string::npos) << c.name << ": " << info.err;
        // A refusal must not come together with the line that declares the package good.
        EXPECT_EQ(info.out.find("package OK"), std::string::npos) << c.name;
    }
}

TEST_F(PackageTools, PkginfoChecksTheDigestsAndAcceptsAPackageWithout)
{
    using lumo::test::BuildZip;
    ASSERT_EQ(MakePackage(dir / "good.exe").exit_code, 0);
    const std::string bytes = ReadAll(dir / "good.exe");
    const ITEndBlock block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(bytes.data() + bytes.size() - 16));
    const std::string image = bytes.substr(0, block.setup_offset);
    const std::string setup_zip = bytes.substr(block.setup_offset, block.setup_size);
    const std::string product_zip = bytes.substr(block.SetupEnd(), block.product_size);
    WriteText(dir / "setup.zip", setup_zip);
    // unzip -p writes the entry's bytes to standard output without any heading, so the text can be
    // put unchanged into another archive.
    const std::string digest_file = RunCommand("unzip -p " + (dir / "setup.zip").string() + " package_digest.ini").out;
    // The exit status of unzip is not looked at, so this stops the test when the digest text did
    // not arrive; the cases below would otherwise fail for a misleading reason.
    ASSERT_NE(digest_file.find("product_archive="), std::string::npos);
    // Lists the same files, in the same order, as mkpackage made from the fixture's setup folder,
    // with the text of setup.ini left open. With the original text the recorded digest must fit,
    // with another it must not.
    auto setup_files = [&](const std::string& ini) {
        return std::vector<lumo::test::ZipEntry>{{"data/", ""},
                                                 {"data/empty.ini", ""},
                                                 {"data/face.bmp", std::string(5000, 'B')},
                                                 {"setup.exe", "stand-in setup program"},
                                                 {"setup.ini", ini}};
    };
    // The entries are a copy, so the digest file can be appended at the end, where mkpackage puts
    // it too.
    auto with_digest = [&](std::vector<lumo::test::ZipEntry> entries, const std::string& text) {
        entries.push_back({"package_digest.ini", text});
        return BuildZip(entries);
    };

    // "the same files again" zips the setup files anew and still passes, as their digest is about
    // the files. "another product" keeps the original setup archive, digest included, and
    // exchanges the product archive. A package with no digest is accepted, but a digest file that
    // cannot be read is an error.
    struct Case {
        const char* name;
        lumo::test::Bytes setup_zip, product_zip;
        int exit_code;
        std::string said; // on standard output for 0, else on standard error
    } cases[] = {
        {"the same files again", with_digest(setup_files("[PROGRAM]\nName=Aurora\n"), digest_file), product_zip, 0,
         "digest: setup files "},
        {"no digest", BuildZip(setup_files("[PROGRAM]\nName=Aurora\n")), product_zip, 0,
         "digest: the package carries no digest"},
        {"another product", setup_zip, BuildZip({{"Aurora.scr", "another saver"}}), 1,
         "the product archive does not match its digest"},
        {"a changed setup file", with_digest(setup_files("[PROGRAM]\nName=Other\n"), digest_file), product_zip, 1,
         "the setup archive's files do not match their digest"},
        {"a damaged digest file", with_digest(setup_files("[PROGRAM]\nName=Aurora\n"), "[digest]\nalgorithm=MD5\n"),
         product_zip, 1, "entry \"package_digest.ini\" of the setup archive cannot be read: "},
    };
    for (const Case& c : cases) {
        fs::path package = dir / "digest.exe";
        lumo::test::WriteFile(package, lumo::test::BuildPackage(image, c.setup_zip, c.product_zip));
        Result info = Info(package);
        EXPECT_EQ(info.exit_code, c.exit_code) << c.name << ": " << info.err;
        // An accepted package is described on standard output and a refusal on standard error, so
        // the expected text is looked for in the stream that belongs to the exit status.
        EXPECT_NE((c.exit_code == 0 ? info.out : info.err).find(c.said), std::string::npos)
            << c.name << ": " << info.out << info.err;
    }
}

TEST_F(PackageTools, MkpackageRefusesWhatPkginfoWouldReject)
{
    struct Case {
        const char* name;
        // The lambdas read dir and starter when they run, not when the table is built, so they
        // change the folder that SetUp has made for their own case.
        std::function<void()> make; // changes the fixture's folders or starter
        std::string reason;
    } cases[] = {
        {"empty setup folder", [&] { fs::remove_all(dir / "setup"), fs::create_directories(dir / "setup"); },
         "is empty"},
        {"no setup.exe", [&] { fs::remove(dir / "setup" / "setup.exe"); }, "has no setup.exe"},
        {"no setup.ini", [&] { fs::remove(dir / "setup" / "setup.ini"); }, "has no setup.ini"},
        {"starter no program", [&] { WriteText(starter = dir / "text.bin", "MZ text"); }, "is not an executable program"},
        {"starter already a package",
         [&] {
             ASSERT_EQ(MakePackage(dir / "made.exe").exit_code, 0);
             starter = dir / "made.exe";
         },
         "already carries a package"},
        // Found only in the check of what was written.
        {"a digest file of its own", [&] { WriteText(dir / "setup" / "Package_Digest.ini", "x"); },
         "holds package_digest.ini, which mkpackage writes itself"},
        {"the starter's marker", [&] { WriteText(dir / "setup" / "_starter.lock", "x"); },
         "the package would not install: entry \"_starter.lock\" of the setup archive"},
        {"a backslash in a file name", [&] { WriteText(dir / "product" / "bin\\saver.scr", "x"); },
         "the package would not install: entry \"bin\\saver.scr\" of the product archive: no entry before it makes "
         "its folder"},
    };
    for (const Case& c : cases) {
        // Starts over with fresh folders and the normal starter, since make may have removed files
        // or pointed starter elsewhere in the case before.
        SetUp();
        c.make();
        // The output gets a folder of its own, away from files such as made.exe, so that the
        // emptiness check below sees nothing but what the refused run left.
        fs::path out_dir = dir / "out";
        fs::create_directories(out_dir);
        Result made = MakePackage(out_dir / "package.exe");
        EXPECT_EQ(made.exit_code, 1) << c.name;
        EXPECT_EQ(LineCount(made.err), 1) << c.name << ": " << made.err;
        EXPECT_NE(made.err.find(c.reason), std::string::npos) << c.name << ": " << made.err;
        EXPECT_TRUE(fs::is_empty(out_dir)) << c.name << ": nothing is left of the refused package";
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
        // The newline before "usage:" requires a line in front of it; with the count of 2 that
        // leaves exactly one line for the problem.
        EXPECT_NE(usage.err.find("\nusage: mkpackage "), std::string::npos) << args << ": " << usage.err;
    }
    EXPECT_EQ(RunCommand(std::string(MKPACKAGE_PATH) + " --help").exit_code, 0);
    EXPECT_EQ(RunCommand(std::string(PKGINFO_PATH) + " --help").exit_code, 0);
    EXPECT_NE(RunCommand(std::string(PKGINFO_PATH)).exit_code, 0);
}

} // namespace
