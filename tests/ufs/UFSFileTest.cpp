/*
 * Exercises UFSFile and the raw file below it by comparing two views of the same file: the logical
 * data seen through Read, Seek and Length, and the bytes on disk read through the host path.
 * Variant 0 is stored plainly; variants 1 and 2 put an 8-byte header in front and code each data
 * byte. Failures are checked through the exceptions thrown, the report lines in the current log
 * and, for the raw file, standard error.
 */
#include <ufs/UFSFile.h>
#include <ufs/UFSFileB1.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <base/Exception.h>
#include <platform/paths.h>

#include "../base/LogTestSupport.h"

using lumo::test::ReadAll;
using lumo::test::ScopedCurrentLog;

namespace {

struct Scratch {
    std::filesystem::path host;
    std::string path; // the Windows path the file layer takes
};

// Only names a file in a scratch folder; nothing is created, so each test decides whether the file
// exists.
Scratch ScratchFile(const char* name = "file.bin")
{
    auto host = lumo::test::MakeScratchFolder("ufs") / name;
    return {host, platform::WindowsPathOf(host)};
}

void WriteHost(const std::filesystem::path& host, const std::string& bytes)
{
    std::ofstream(host, std::ios::binary) << bytes;
}

// The id and CR LF make 8 bytes for "UFS B1" and "UFS B2", and data starts right after them.
std::string Header(const char* id)
{
    return std::string(id) + "\r\n";
}

// The result is cut to the number of bytes really read, so a short read shows as a shorter string
// and a failed one as "".
std::string ReadString(UFSFileB& file, int count, bool required = true)
{
    std::string text(static_cast<std::size_t>(count), '\0');
    const int got = file.Read(text.data(), count, required);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

// Creates a file of the variant holding the data.
void CreateWith(int variant, const std::string& path, const std::string& data)
{
    // The file is closed when out goes out of scope, so callers can open it again at once.
    UFSFile out;
    ASSERT_TRUE(out.CreateVariant(variant, path.c_str(), true, 0666));
    out.Write(data.data(), static_cast<int>(data.size()));
}

// Each byte has its two halves swapped: 'a' is 0x61 and is stored as 0x16, 'b' 0x62 as 0x26, 'c'
// 0x63 as 0x36. Length and Tell give 3, leaving out the header.
TEST(UFSFile, WritingABCToANewB2FileStoresHeaderAndSwappedHalves)
{
    const auto file = ScratchFile();
    {
        UFSFile out;
        out.SetVariant(2);
        ASSERT_TRUE(out.Create(file.path.c_str(), true, 0666));
        EXPECT_EQ(out.Write("abc", 3), 3);
        EXPECT_EQ(out.Length(), 3);
        EXPECT_EQ(out.Tell(), 3);
    }
    EXPECT_EQ(ReadAll(file.host), "UFS B2\r\n\x16\x26\x36");

    UFSFile in;
    // Set to plain on purpose: the 2 found after Open can then only come from the header.
    in.SetVariant(0);
    ASSERT_TRUE(in.Open(file.path.c_str(), UFS_READ, 0666));
    EXPECT_EQ(in.GetVariant(), 2);
    EXPECT_EQ(in.Length(), 3);
    EXPECT_EQ(ReadString(in, 3), "abc");
    EXPECT_TRUE(in.Eof());
}

TEST(UFSFile, EachVariantRoundTripsAndStoresItsOwnForm)
{
    // 300 bytes: more than the 256 that a coded write codes on the stack.
    std::string data;
    // Steps of 7 taken modulo 256 pass through every byte value within the first 256 bytes, so the
    // whole coding table is covered.
    for (int i = 0; i < 300; ++i)
        data += static_cast<char>(i * 7);
    struct Case {
        int variant;
        std::string stored;
    };
    std::string xored, swapped;
    for (char c : data) {
        // char may be signed, and shifting a negative value would carry sign bits into the result.
        const auto b = static_cast<unsigned char>(c);
        xored += static_cast<char>(b ^ UFSFileB1::kKey);
        // The mask drops what the left shift pushes above 8 bits: 0x61 gives 0x610 | 0x06 = 0x616,
        // and so 0x16.
        swapped += static_cast<char>(((b << 4) | (b >> 4)) & 0xFF);
    }
    const Case cases[] = {
        {0, data},
        {1, Header("UFS B1") + xored},
        {2, Header("UFS B2") + swapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const auto file = ScratchFile();
        const std::string original = data;
        {
            UFSFile out;
            ASSERT_TRUE(out.CreateVariant(c.variant, file.path.c_str(), true, 0666));
            EXPECT_EQ(out.GetVariant(), c.variant);
            out.Write(data.data(), static_cast<int>(data.size()));
            // Coding has to happen on a copy, since the caller may still use its data after Write.
            EXPECT_EQ(data, original) << "the caller's buffer was coded in place";
        }
        EXPECT_EQ(ReadAll(file.host), c.stored);

        UFSFile in;
        ASSERT_TRUE(in.Open(file.path.c_str(), UFS_READ, 0666));
        EXPECT_EQ(in.GetVariant(), c.variant);
        EXPECT_EQ(in.Length(), static_cast<__int64>(data.size()));
        EXPECT_EQ(ReadString(in, static_cast<int>(data.size())), data);
    }
}

TEST(UFSFile, CreatingThePlainVariantLeavesAnEmptyFile)
{
    const auto file = ScratchFile();
    UFSFile out;
    ASSERT_TRUE(out.CreateVariant(0, file.path.c_str(), true, 0666));
    EXPECT_EQ(out.Length(), 0);
    out.Close();
    EXPECT_EQ(std::filesystem::file_size(file.host), 0u);
    // The variant survives Close and is used by the next Create.
    out.SetVariant(1);
    ASSERT_TRUE(out.Create(file.path.c_str(), true, 0666));
    out.Close();
    EXPECT_EQ(ReadAll(file.host), Header("UFS B1"));
}

TEST(UFSFile, HeaderDetection)
{
    struct Case {
        const char* name;
        std::string content;
        int variant_before;
        int expected;
    };
    // At least 7 bytes are needed to recognise an id, and its case does not matter. An unknown
    // text starting with U keeps the variant set before Open, while a short file or another first
    // letter resets it to 0. The executable's text is built with an explicit length because it
    // contains zero bytes, at which a plain literal would end.
    const Case cases[] = {
        {"shorter than 7 bytes", "UFS B2", 2, 0},
        {"exactly 7 bytes", "UFS B2\r", 0, 2},
        {"lower case id", "ufs b2\r\nxyz", 0, 2},
        {"mixed case B1", "Ufs B1\r\nxyz", 0, 1},
        {"plain id", "UFS N1\r\nxyz", 2, 0},
        {"unknown U keeps B1", "UFS X9\r\nxyz", 1, 1},
        {"unknown U keeps plain", "Unknown text", 0, 0},
        {"starter executable", std::string("MZ\x90\0\3\0\0\0", 8) + "rest", 2, 0},
        {"other first letter", "VFS B2\r\nxyz", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = ScratchFile();
        WriteHost(file.host, c.content);
        UFSFile in;
        in.SetVariant(c.variant_before);
        ASSERT_TRUE(in.Open(file.path.c_str(), UFS_READ, 0666));
        EXPECT_EQ(in.GetVariant(), c.expected);
    }

    // A coded file cut inside its header holds no data.
    const auto cut = ScratchFile();
    // 7 bytes are enough to recognise B2 but one short of the full header. Length has to come out
    // as 0 here, not as 7 - 8 = -1.
    WriteHost(cut.host, "UFS B2\r");
    UFSFile in;
    ASSERT_TRUE(in.Open(cut.path.c_str(), UFS_READ, 0666));
    EXPECT_EQ(in.Length(), 0);
    EXPECT_EQ(in.Seek(0, SEEK_END), 0);
    EXPECT_EQ(ReadString(in, 4, false), "");
}

// Positions count from the first data byte, so logical n lies at byte n + 8 of the file.
TEST(UFSFile, SeekTellAndLengthOnACodedFileAreLogical)
{
    const auto file = ScratchFile();
    CreateWith(2, file.path, "0123456789");
    UFSFile in;
    ASSERT_TRUE(in.Open(file.path.c_str(), UFS_READWRITE, 0666));
    EXPECT_EQ(in.Length(), 10);
    EXPECT_EQ(in.Tell(), 0);

    struct Move {
        __int64 offset;
        int origin;
        __int64 position;
        char next;
    };
    // Each row depends on the one before, because the check reads one byte after every seek. After
    // '3' at 3 the position is 4, so +2 from there gives 6; after '0' it is 1, so -1 gives 0.
    const Move moves[] = {
        {3, SEEK_SET, 3, '3'}, {2, SEEK_CUR, 6, '6'}, {-2, SEEK_END, 8, '8'},
        {0, SEEK_SET, 0, '0'}, {-1, SEEK_CUR, 0, '0'}, {5, 7 /* unknown: from the start */, 5, '5'},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.position);
        EXPECT_EQ(in.Seek(m.offset, m.origin), m.position);
        EXPECT_EQ(ReadString(in, 1), std::string(1, m.next));
    }

    // Before logical 0 lies the header: such a seek fails like one before
    // the start of a plain file.
    ScopedCurrentLog log;
    // Logical -1 would be byte 7, inside the header. The next line reaches the same place from the
    // end: 10 - 11 = -1.
    EXPECT_THROW(in.Seek(-1, SEEK_SET), Exception);
    EXPECT_THROW(in.Seek(-11, SEEK_END), Exception);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].rfind("<EXTERNAL> UFSFileB::Seek failed ( CODE: ", 0), 0u);

    // Overwriting in the middle codes the new bytes too.
    in.Seek(4, SEEK_SET);
    in.Write("ab", 2);
    in.Seek(0, SEEK_SET);
    EXPECT_EQ(ReadString(in, 10), "0123ab6789");
}

// Append mode takes the variant from the existing header and writes no second one: 'd' 0x64 is
// added as 0x46 and 'e' 0x65 as 0x56.
TEST(UFSFile, AppendingToACodedFileCodesTheNewBytes)
{
    const auto file = ScratchFile();
    CreateWith(2, file.path, "abc");
    {
        UFSFile more;
        ASSERT_TRUE(more.Open(file.path.c_str(), UFS_APPEND, 0666));
        EXPECT_EQ(more.GetVariant(), 2);
        more.Write("de", 2);
    }
    EXPECT_EQ(ReadAll(file.host), "UFS B2\r\n\x16\x26\x36\x46\x56");
}

// An optional read returns what is left, then 0 bytes at the end. A required read throws unless it
// gets the full count, here 10 with only 5 in the file.
TEST(UFSFile, ReadsAreShortOnlyWhenNotRequired)
{
    const auto file = ScratchFile();
    WriteHost(file.host, "12345");
    UFSFile in;
    ASSERT_TRUE(in.Open(file.path.c_str(), UFS_READ, 0666));
    EXPECT_EQ(ReadString(in, 3), "123");
    EXPECT_EQ(ReadString(in, 10, false), "45");
    EXPECT_EQ(ReadString(in, 10, false), "");

    ScopedCurrentLog log;
    in.Seek(0, SEEK_SET);
    char buffer[10];
    EXPECT_THROW(in.Read(buffer, 10, true), Exception);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("<EXTERNAL> UFSFileB::Read( ) failed ( CODE: ", 0), 0u);
    // A write on a read-only file fails the same way.
    EXPECT_THROW(in.Write("x", 1), Exception);
    EXPECT_EQ(log.Lines()[1].rfind("<EXTERNAL> UFSFileB::Write( ) failed ( CODE: ", 0), 0u);
}

// rfind with position 0 tries a match only at the start, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const std::string& head)
{
    return text.rfind(head, 0) == 0;
}

// Reports are logged from the inside out: first the inner cause, then one line for each layer that
// the exception passes through.
TEST(UFSFile, FailuresToOpenOrCreateLeaveTheirReportChain)
{
    const auto missing = ScratchFile("missing.bin");
    {
        ScopedCurrentLog log;
        UFSFile file;
        EXPECT_THROW(file.Open(missing.path.c_str(), UFS_READ, 0666), Exception);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(StartsWith(lines[0], "<INTERNAL> not provided ( CODE: ")) << lines[0];
        EXPECT_TRUE(StartsWith(lines[1], "<EXTERNAL> UFSFileB::Open( ) file [" + missing.path + "] failed ( CODE: "))
            << lines[1];
        EXPECT_FALSE(file.IsOpened());
    }
    {
        // Read-write requires the file as well; write mode creates it.
        ScopedCurrentLog log;
        UFSFileB file;
        EXPECT_THROW(file.Open(missing.path.c_str(), UFS_READWRITE, 0666), Exception);
        EXPECT_FALSE(std::filesystem::exists(missing.host));
        // This also leaves missing.bin on disk, and the block below relies on it to have an
        // existing file that Create must refuse.
        EXPECT_TRUE(file.Open(missing.path.c_str(), UFS_WRITE, 0666));
        EXPECT_TRUE(std::filesystem::exists(missing.host));
    }
    {
        // Create without overwrite on an existing file.
        ScopedCurrentLog log;
        UFSFile file;
        EXPECT_THROW(file.CreateVariant(2, missing.path.c_str(), false, 0666), Exception);
        const auto lines = log.Lines();
        // One line more than for Open, because CreateVariant adds its own report on top of the one
        // from Create.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE(StartsWith(lines[0], "<INTERNAL> not provided ( CODE: ")) << lines[0];
        EXPECT_TRUE(StartsWith(lines[1], "<EXTERNAL> UFSFileB::Create( ) file [" + missing.path + "] failed"))
            << lines[1];
        EXPECT_TRUE(StartsWith(lines[2], "<EXTERNAL> UFSFile::CreateVariant( " + missing.path + " ) failed"))
            << lines[2];
    }
}

// Queries and an optional read give neutral answers: Close is false, Eof true, Length -1 and Read
// 0. Calls that cannot be met, such as a required read, Write or Tell, throw.
TEST(UFSFile, AFileNeverOpenedActsClosedInsteadOfCrashing)
{
    ScopedCurrentLog log;
    UFSFile file;
    char buffer[4];
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.IsOpened());
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Length(), -1);
    EXPECT_EQ(file.Read(buffer, 4, false), 0);
    EXPECT_THROW(file.Read(buffer, 4, true), Exception);
    EXPECT_THROW(file.Write("x", 1), Exception);
    EXPECT_THROW(file.Tell(), Exception);
}

TEST(UFSRawFile, FailuresGoToTheDiagnosticLogWithoutTimestamp)
{
    const auto missing = ScratchFile("missing.bin");
    UFSRawFile raw;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(raw.Open(missing.path.c_str(), UFS_READ, 0666));
    // The null buffer is reported and answered with 0 bytes, although the file is not open either.
    EXPECT_EQ(raw.Read(nullptr, 1), 0);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    // Stops before the error number, which comes from the system.
    const std::string expected_start = "Error: UFSRawFile::Open( ): cannot open file [" + missing.path +
                                       "] in mode 0 (error ";
    EXPECT_TRUE(StartsWith(diagnostics, expected_start)) << diagnostics;
    // The leading line break in the searched text proves that the warning starts its line, with no
    // timestamp in front.
    EXPECT_NE(diagnostics.find("\nWarning: UFSRawFile::Read( ): no buffer\n"), std::string::npos) << diagnostics;
}

TEST(UFSRawFile, WriteErrorsSetTheFlag)
{
    const auto file = ScratchFile();
    WriteHost(file.host, "data");
    UFSRawFile raw;
    ASSERT_TRUE(raw.Open(file.path.c_str(), UFS_READ, 0666));
    testing::internal::CaptureStderr();
    // The file is open for reading only, so nothing is written and the flag is raised.
    EXPECT_EQ(raw.Write("x", 1), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(raw.HasWriteError());
    // A new file starts without the flag.
    ASSERT_TRUE(raw.Open(file.path.c_str(), UFS_READWRITE, 0666));
    EXPECT_FALSE(raw.HasWriteError());
    EXPECT_EQ(raw.Write("xy", 2), 2);
    EXPECT_TRUE(raw.Flush());
    EXPECT_TRUE(raw.Close());
    // Closing a raw file that is already closed still returns true.
    EXPECT_TRUE(raw.Close());
    // Read-write mode keeps the old content, so "xy" replaces just the first two bytes of "data".
    EXPECT_EQ(ReadAll(file.host), "xyta");
}

} // namespace
