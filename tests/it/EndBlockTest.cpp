// ITEndBlock: the trailer read from the end of a file of the file layer.
#include "ZipFixture.h"

#include <it/ITEndBlock.h>
#include <platform/paths.h>
#include <test_support/TestRoot.h>
#include <ufs/UFSFileB.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs five file contents through ITEndBlock::Read. The fields are filled from whatever sixteen
// bytes end the file, even with a wrong magic, and IsValid alone tells the two apart. A file of
// fewer than sixteen bytes leaves the offset and the sizes at zero.
TEST(ITEndBlock, ReadsTheLastSixteenBytes)
{
    // Four little-endian DWORDs: the magic, then 0x10, 0x120 and 0x30000, so 20 01 00 00 reads as
    // 0x120. The explicit length keeps the zero bytes, at which the string would otherwise end.
    const std::string trailer("\xAD\x20\xBC\x40" "\x10\x00\x00\x00" "\x20\x01\x00\x00" "\x00\x00\x03\x00", 16);
    std::string wrong = trailer;
    wrong[3] = 0x41;
    struct Case {
        const char* name;
        std::string content;
        bool valid;
        DWORD setup_offset, setup_size, product_size;
    } cases[] = {
        {"package", std::string(100, 'x') + trailer, true, 0x10, 0x120, 0x30000},
        {"trailer only", trailer, true, 0x10, 0x120, 0x30000},
        {"wrong magic", std::string(100, 'x') + wrong, false, 0x10, 0x120, 0x30000},
        {"fifteen bytes", trailer.substr(1), false, 0, 0, 0},
        {"empty", "", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto path = lumo::test::MakeScratchFolder("endblock") / "starter.exe";
        lumo::test::WriteFile(path, c.content);
        UFSFileB file;
        ASSERT_TRUE(file.Open(platform::WindowsPathOf(path).c_str(), 0, 0666)) << c.name;
        ITEndBlock block;
        block.magic = 1; // a stale value must not survive a short file
        block.Read(file);
        EXPECT_EQ(block.IsValid(), c.valid) << c.name;
        EXPECT_EQ(block.setup_offset, c.setup_offset) << c.name;
        EXPECT_EQ(block.setup_size, c.setup_size) << c.name;
        EXPECT_EQ(block.product_size, c.product_size) << c.name;
    }
}

TEST(ITEndBlock, EndPositionsDoNotWrapAround)
{
    ITEndBlock block;
    block.setup_offset = 0xFFFFFFF0u;
    block.setup_size = 0x20;
    block.product_size = 0xFFFFFFFFu;
    // The sums need 64 bits: 0xFFFFFFF0 + 0x20 is 0x100000010, and adding 0xFFFFFFFF to that gives
    // 0x20000000F.
    EXPECT_EQ(block.SetupEnd(), 0x100000010ull);
    EXPECT_EQ(block.ProductEnd(), 0x20000000Full);
}

} // namespace
