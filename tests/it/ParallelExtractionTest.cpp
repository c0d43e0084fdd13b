// ITArchive::ExtractAll of an archive large enough to be inflated and
// written on several threads: whatever the number of processors, the same
// files with the same bytes, the same callbacks, and the same failure, with
// the same files left, for a damaged entry or a file that cannot be written
// at any position.
#include "ZipFixture.h"

#include <it/ITArchive.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sched.h>

namespace fs = std::filesystem;
using lumo::test::Bytes;
using lumo::test::ZipEntry;

namespace {

// Several megabytes of incompressible stored files, smaller deflated text,
// folder entries after files (so that a folder may be made ahead of a file
// before it), an empty file and two names that are one file on the
// emulated machine.
std::vector<ZipEntry> Entries()
{
    std::mt19937_64 rng(7);
    std::vector<ZipEntry> entries;
    for (int i = 0; i < 48; ++i) {
        if (i == 16)
            entries.push_back({"data/", ""});
        if (i == 32)
            entries.push_back({"data/sub/", ""});
        std::string data;
        if (i % 4 == 3) {
            while (data.size() < 40000)
                data += "line " + std::to_string(rng() % 1000) + " of some text that deflates\n";
        } else {
            data.resize(150000 + size_t(rng() % 20000));
            for (char& c : data)
                c = char(rng());
        }
        const std::string folder = i < 16 ? "" : i < 32 ? "data/" : "data/sub/";
        entries.push_back({folder + "f" + std::to_string(i) + ".bin", data, i % 4 != 3});
    }
    entries.push_back({"empty.txt", ""});
    entries.push_back({"Readme.txt", "first spelling"});
    entries.push_back({"README.TXT", "second spelling, the same file"});
    return entries;
}

std::string DataOf(const std::vector<ZipEntry>& entries, const std::string& name)
{
    for (const ZipEntry& e : entries)
        if (e.name == name)
            return e.data;
    return "?";
}

// Changes the CRC of entry n in its local header and its directory record,
// so that its data no longer matches.
void DamageCrc(Bytes& zip, size_t n)
{
    size_t record = zip.find("PK\x01\x02");
    for (size_t i = 0; i < n; ++i)
        record = zip.find("PK\x01\x02", record + 4);
    const auto le32 = [&](size_t at) {
        return uint32_t(uint8_t(zip[at])) | uint32_t(uint8_t(zip[at + 1])) << 8 |
               uint32_t(uint8_t(zip[at + 2])) << 16 | uint32_t(uint8_t(zip[at + 3])) << 24;
    };
    const size_t local = le32(record + 42);
    zip[record + 16] ^= 0x5A;
    zip[local + 14] ^= 0x5A;
}

// Every file and folder below root with its bytes ("/" after a folder).
std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(e.path(), root).generic_string();
        tree[e.is_directory() ? name + "/" : name] = e.is_directory() ? "" : lumo::test::ReadFile(e.path());
    }
    return tree;
}

struct Outcome {
    bool ok = false;
    std::string failure;
    std::vector<int> callbacks;
    ULONGLONG bytes = 0;
    std::map<std::string, std::string> tree;
};

void Record(int index, void* value)
{
    static_cast<std::vector<int>*>(value)->push_back(index);
}

// Extracts the archive into a fresh folder, prepared by prepare, on the
// given number of processors (0: all this process may use).
template <typename Prepare>
Outcome Extract(const fs::path& zip, int cpus, Prepare prepare)
{
    cpu_set_t own;
    sched_getaffinity(0, sizeof own, &own);
    if (cpus > 0) {
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
            if (CPU_ISSET(cpu, &own)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        sched_setaffinity(0, sizeof fewer, &fewer);
    }
    const fs::path out = lumo::test::MakeScratchFolder("out");
    prepare(out);
    Outcome run;
    ITArchive archive;
    if (archive.Open(platform::WindowsPathOf(zip).c_str(), 0)) {
        run.ok = archive.ExtractAll((platform::WindowsPathOf(out) + "\\").c_str(), Record, &run.callbacks);
        run.failure = archive.LastFailure();
        run.bytes = archive.BytesDone();
    }
    sched_setaffinity(0, sizeof own, &own);
    run.tree = Tree(out);
    return run;
}

void ExpectSame(const Outcome& one, const Outcome& many)
{
    EXPECT_EQ(one.ok, many.ok);
    EXPECT_EQ(one.failure, many.failure);
    EXPECT_EQ(one.callbacks, many.callbacks);
    EXPECT_EQ(one.bytes, many.bytes);
    EXPECT_EQ(one.tree.size(), many.tree.size());
    EXPECT_TRUE(one.tree == many.tree) << "the trees differ";
}

void Nothing(const fs::path&) {}

TEST(ParallelExtraction, SameFilesOnOneAndOnManyProcessors)
{
    const std::vector<ZipEntry> entries = Entries();
    const fs::path zip = lumo::test::MakeScratchFolder("zip") / "big.zip";
    lumo::test::WriteFile(zip, lumo::test::BuildZip(entries));
    // A file that is there already is replaced.
    auto prepare = [](const fs::path& out) { lumo::test::WriteFile(out / "f3.bin", "an older file"); };
    const Outcome one = Extract(zip, 1, prepare);
    ASSERT_TRUE(one.ok) << one.failure;
    EXPECT_EQ(one.tree.at("data/sub/f40.bin"), DataOf(entries, "data/sub/f40.bin"));
    EXPECT_EQ(one.tree.at("f3.bin"), DataOf(entries, "f3.bin"));
    EXPECT_EQ(one.tree.at("Readme.txt"), "second spelling, the same file");
    EXPECT_EQ(one.tree.count("README.TXT"), 0u);
    ExpectSame(one, Extract(zip, 0, prepare));
}

TEST(ParallelExtraction, DamagedEntryStopsAtTheSamePlace)
{
    const std::vector<ZipEntry> entries = Entries();
    // The first file, a deflated one, one right after a folder entry, one
    // in the middle, and the last.
    for (size_t damaged : {size_t(0), size_t(3), size_t(17), size_t(40), entries.size() - 1}) {
        SCOPED_TRACE(entries[damaged].name);
        Bytes bytes = lumo::test::BuildZip(entries);
        DamageCrc(bytes, damaged);
        const fs::path zip = lumo::test::MakeScratchFolder("zip") / "damaged.zip";
        lumo::test::WriteFile(zip, bytes);
        const Outcome one = Extract(zip, 1, Nothing);
        EXPECT_FALSE(one.ok);
        EXPECT_EQ(one.failure, "entry [" + entries[damaged].name + "]: its data is damaged (size or CRC does not match)");
        EXPECT_EQ(one.callbacks.size(), damaged + 1);
        ExpectSame(one, Extract(zip, 0, Nothing));
    }
}

TEST(ParallelExtraction, FileThatCannotBeWrittenStopsAtTheSamePlace)
{
    const std::vector<ZipEntry> entries = Entries();
    const fs::path zip = lumo::test::MakeScratchFolder("zip") / "big.zip";
    lumo::test::WriteFile(zip, lumo::test::BuildZip(entries));
    // A read-only file in the way of an entry early, in the middle and late
    // (after the files in the folders, which may have been written ahead);
    // a folder in the way of the entry just before a folder entry, which
    // may have been made ahead while the files before it were written.
    struct Case {
        size_t blocked;
        bool folder;
    } cases[] = {{1, false}, {8, false}, {entries.size() - 3, false}, {15, true}};
    for (const Case& c : cases) {
        const size_t blocked = c.blocked;
        SCOPED_TRACE(entries[blocked].name);
        auto prepare = [&](const fs::path& out) {
            const fs::path file = out / entries[blocked].name;
            if (c.folder) {
                fs::create_directory(file);
                return;
            }
            lumo::test::WriteFile(file, "read-only");
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        };
        const Outcome one = Extract(zip, 1, prepare);
        EXPECT_FALSE(one.ok);
        EXPECT_EQ(one.failure, "entry [" + entries[blocked].name + "]: its file cannot be written");
        ExpectSame(one, Extract(zip, 0, prepare));
    }
}

} // namespace
