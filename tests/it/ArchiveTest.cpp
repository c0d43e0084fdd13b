// ITArchive: opening an archive by its end position inside a package and
// extracting it, with the rules that keep every write inside the folder.
#include "ZipFixture.h"

#include <it/ITArchive.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using lumo::test::BuildPackage;
using lumo::test::BuildZip;
using lumo::test::Bytes;
using lumo::test::ReadFile;
using lumo::test::WriteFile;
using lumo::test::ZipEntry;

namespace {

std::string WinPath(const fs::path& host)
{
    return platform::WindowsPathOf(host);
}

std::string WinFolder(const fs::path& host)
{
    return WinPath(host) + "\\";
}

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(e.path(), folder).generic_string() + (e.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// A package file whose archives hold one entry each.
struct TwoArchivePackage {
    fs::path file;
    ITEndBlock block;

    TwoArchivePackage()
    {
        file = lumo::test::MakeScratchFolder("pkg") / "starter.exe";
        Bytes setup = BuildZip({{"setup.txt", "from the setup archive"}});
        Bytes product = BuildZip({{"product.txt", "from the product archive"}});
        Bytes package = BuildPackage("MZ" + Bytes(3000, '\x90'), setup, product);
        WriteFile(file, package);
        block = ITEndBlock::Decode(reinterpret_cast<const BYTE*>(package.data() + package.size() - 16));
    }
};

void SetupProgress(int index, void* value)
{
    static_cast<std::vector<int>*>(value)->push_back(index);
}

TEST(ITArchive, EndPositionSelectsTheArchive)
{
    TwoArchivePackage pkg;
    struct Case {
        const char* name;
        ULONGLONG end;
        const char* expected;
    } cases[] = {
        {"setup end", pkg.block.SetupEnd(), "setup.txt"},
        {"product end", pkg.block.ProductEnd(), "product.txt"},
        {"end of file", 0, "product.txt"},
    };
    for (const Case& c : cases) {
        fs::path out = lumo::test::MakeScratchFolder("out");
        ITArchive archive;
        ASSERT_TRUE(archive.Open(WinPath(pkg.file).c_str(), c.end)) << c.name;
        EXPECT_TRUE(archive.ExtractAll(WinFolder(out).c_str()));
        EXPECT_EQ(Listing(out), std::vector<std::string>{c.expected}) << c.name;
    }

    // Inside the program image there is no archive; neither is there one in
    // a file that does not exist.
    ITArchive archive;
    EXPECT_FALSE(archive.Open(WinPath(pkg.file).c_str(), pkg.block.setup_offset));
    EXPECT_FALSE(archive.Open(WinPath(pkg.file.parent_path() / "missing.exe").c_str(), 0));
    EXPECT_FALSE(archive.ExtractAll(WinFolder(pkg.file.parent_path()).c_str()));
}

TEST(ITArchive, ExtractsIntoAFreshFolderAndRefusesASecondTime)
{
    fs::path dir = lumo::test::MakeScratchFolder("fresh");
    const std::string face(40000, 'F');
    // A stored entry larger than the reader's read-ahead, so that the
    // headers after it lie beyond the first block read.
    std::string program(40000, '\0');
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = char((i * 2654435761u) >> 13);
    WriteFile(dir / "setup.zip", BuildZip({{"data/", ""},
                                           {"data/face.bmp", face},
                                           {"data/empty.ini", ""},
                                           {"setup.exe", program, true}}));
    fs::path out = dir / "temp";
    fs::create_directory(out);

    ITArchive archive;
    ASSERT_TRUE(archive.Open(WinPath(dir / "setup.zip").c_str(), 0));
    std::vector<int> progress;
    EXPECT_TRUE(archive.ExtractAll(WinFolder(out).c_str(), SetupProgress, &progress));
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Listing(out), (std::vector<std::string>{"data/", "data/empty.ini", "data/face.bmp", "setup.exe"}));
    EXPECT_EQ(ReadFile(out / "data" / "face.bmp"), face);
    EXPECT_EQ(fs::file_size(out / "data" / "empty.ini"), 0u);
    EXPECT_EQ(ReadFile(out / "setup.exe"), program);
    EXPECT_EQ(archive.BytesDone(), face.size() + program.size());
    EXPECT_EQ(archive.TotalBytes(), face.size() + program.size());
    EXPECT_EQ(archive.LastFailure(), "");

    // The second run fails at its first entry, the existing folder "data/",
    // and writes nothing: a removed file is not made again.
    fs::remove(out / "setup.exe");
    ITArchive again;
    ASSERT_TRUE(again.Open(WinPath(dir / "setup.zip").c_str(), 0));
    progress.clear();
    EXPECT_FALSE(again.ExtractAll(WinFolder(out).c_str(), SetupProgress, &progress));
    EXPECT_EQ(progress, std::vector<int>{0});
    EXPECT_FALSE(fs::exists(out / "setup.exe"));
    EXPECT_EQ(again.LastFailure(), "entry [data/]: its folder cannot be created");
}

// Entries whose headers and data lie everywhere against the reader's
// 8 KiB read-ahead blocks: a central directory of several blocks (long
// names), entries smaller and larger than a block, stored and deflated,
// some whose data begins inside the block of their local header and ends
// beyond it.
TEST(ITArchive, EveryEntryArrivesWholeWhereverItLiesAgainstTheReadAhead)
{
    std::vector<ZipEntry> entries;
    for (int i = 0; i < 240; ++i) {
        const size_t size = (size_t(i) * 977) % 9000 + (i % 7 == 0 ? 20000 : 0);
        std::string data(size, '\0');
        for (size_t k = 0; k < size; ++k)
            data[k] = char(((k + size_t(i)) * 2654435761u) >> (i % 2 ? 13 : 29));
        char name[96];
        std::snprintf(name, sizeof name, "entry-%03d-with-a-name-long-enough-to-fill-the-directory.bin", i);
        entries.push_back({name, data, i % 3 == 0});
    }
    fs::path dir = lumo::test::MakeScratchFolder("ahead");
    WriteFile(dir / "a.zip", BuildZip(entries));
    fs::create_directory(dir / "out");
    ITArchive archive;
    ASSERT_TRUE(archive.Open(WinPath(dir / "a.zip").c_str(), 0));
    ASSERT_TRUE(archive.ExtractAll(WinFolder(dir / "out").c_str())) << archive.LastFailure();
    for (const ZipEntry& e : entries)
        ASSERT_EQ(ReadFile(dir / "out" / e.name), e.data) << e.name;
}

// Writes a little-endian field of the given width at an offset from the
// first record with the signature.
void PatchField(Bytes& zip, const char* signature, size_t offset, uint32_t value, int width = 4)
{
    const size_t at = zip.find(signature) + offset;
    for (int b = 0; b < width; ++b)
        zip[at + b] = char(value >> (8 * b));
}

// Patches the declared uncompressed size of the first entry in both its
// local header and its central directory record.
void DeclareSize(Bytes& zip, uint32_t size)
{
    PatchField(zip, "PK\x03\x04", 22, size);
    PatchField(zip, "PK\x01\x02", 24, size);
}

TEST(ITArchive, DamagedEntryEndsTheExtractionWithoutItsFile)
{
    const std::string bad_data = "this entry's bytes no longer match their CRC";
    Bytes crc = BuildZip({{"good.txt", "fine"}, {"bad.txt", bad_data, true}, {"after.txt", "never reached"}});
    lumo::test::DamageStoredData(crc, bad_data);
    Bytes huge = BuildZip({{"bad.txt", std::string(3000, 'h')}});
    DeclareSize(huge, 0xFFFFFFF0u); // refused before a buffer of that size is asked for
    Bytes smaller = BuildZip({{"bad.txt", std::string(3000, 's')}});
    DeclareSize(smaller, 1000);
    Bytes larger = BuildZip({{"bad.txt", std::string(3000, 'l')}});
    DeclareSize(larger, 5000);
    Bytes beyond_file = BuildZip({{"bad.txt", std::string(3000, 'b')}});
    PatchField(beyond_file, "PK\x03\x04", 18, 0x7FFFFFFFu);
    PatchField(beyond_file, "PK\x01\x02", 20, 0x7FFFFFFFu);
    // The end record counts more entries than its directory holds.
    Bytes count = BuildZip({{"good.txt", "fine"}});
    PatchField(count, "PK\x05\x06", 8, 40000, 2);
    PatchField(count, "PK\x05\x06", 10, 40000, 2);
    Bytes no_directory = BuildZip({{"good.txt", "fine"}});
    PatchField(no_directory, "PK\x01\x02", 0, 0, 1);

    struct Case {
        const char* name;
        Bytes zip;
        std::vector<std::string> left;
        const char* failure;
    } cases[] = {
        {"crc mismatch", crc, {"good.txt"}, "entry [bad.txt]: its data is damaged (size or CRC does not match)"},
        {"size beyond what its bytes inflate to", huge, {}, "entry [bad.txt]: its data is damaged"},
        {"declared size too small", smaller, {}, "entry [bad.txt]: its data is damaged"},
        {"declared size too large", larger, {}, "entry [bad.txt]: its data is damaged"},
        {"stored bytes beyond the file", beyond_file, {}, "entry [bad.txt]: its data cannot be read"},
        {"entry count beyond the directory", count, {"good.txt"}, "entry [good.txt]: the next entry cannot be read"},
        {"directory record damaged", no_directory, {}, "entry []: the first entry cannot be read"},
    };
    for (const Case& c : cases) {
        fs::path dir = lumo::test::MakeScratchFolder("damaged");
        WriteFile(dir / "a.zip", c.zip);
        fs::create_directory(dir / "out");
        ITArchive archive;
        ASSERT_TRUE(archive.Open(WinPath(dir / "a.zip").c_str(), 0)) << c.name;
        EXPECT_FALSE(archive.ExtractAll(WinFolder(dir / "out").c_str())) << c.name;
        EXPECT_EQ(Listing(dir / "out"), c.left) << c.name;
        EXPECT_EQ(archive.LastFailure().rfind(c.failure, 0), 0u) << c.name << ": " << archive.LastFailure();
    }
}

TEST(ITArchive, NamesOutsideTheFolderAreRefusedBeforeAnyWrite)
{
    const char* names[] = {"../x", "..\\x", "/abs", "\\abs", "C:x", "c:\\x", "a\\..\\b", "a/../../x", "data/../../x",
                           "../", "..\\"};
    for (const char* name : names) {
        fs::path dir = lumo::test::MakeScratchFolder("unsafe");
        fs::path out = dir / "box" / "out";
        fs::create_directories(out);
        WriteFile(dir / "a.zip", BuildZip({{"a/", ""}, {name, "escaped"}}));
        ITArchive archive;
        ASSERT_TRUE(archive.Open(WinPath(dir / "a.zip").c_str(), 0)) << name;
        EXPECT_FALSE(archive.ExtractAll(WinFolder(out).c_str())) << name;
        // Only the entry before the bad one was written; nothing lies beside
        // or above the target folder.
        EXPECT_EQ(Listing(dir), (std::vector<std::string>{"a.zip", "box/", "box/out/", "box/out/a/"})) << name;
    }
}

TEST(ITArchive, PathBufferLimitIsKept)
{
    fs::path dir = lumo::test::MakeScratchFolder("long");
    fs::path out = dir / "out";
    fs::create_directory(out);
    std::string folder = WinFolder(out);
    ASSERT_LT(folder.size(), 200u);
    // folder + name must fit 260 characters with the terminator.
    std::string fits(259 - folder.size(), 'f');
    std::string too_long(260 - folder.size(), 'g');
    std::string beyond_buffer(300, 'h');
    for (const std::string& name : {fits, too_long, beyond_buffer}) {
        WriteFile(dir / "a.zip", BuildZip({{name, "x"}}));
        ITArchive archive;
        ASSERT_TRUE(archive.Open(WinPath(dir / "a.zip").c_str(), 0));
        bool ok = archive.ExtractAll(folder.c_str());
        EXPECT_EQ(ok, name == fits) << name.size();
        std::error_code ec;
        EXPECT_EQ(fs::exists(out / name, ec), name == fits) << name.size();
    }
}

} // namespace
