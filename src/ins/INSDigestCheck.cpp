/*
 * Compares the SHA-256 of a byte range inside the package with the value recorded in a digest file
 * beside the module. The digest file is read whole and parsed before the range is hashed block by
 * block. A package without a digest file passes with a log line; an unreadable or damaged digest,
 * a package that ends early or a mismatch raises an exception.
 */
#include <ins/INSDigestCheck.h>

#include <base/Exception.h>
#include <base/LogFile.h>
#include <it/ITPackageDigest.h>
#include <lumo_mfc/CLumoPaths.h>
#include <ufs/UFSRawFile.h>
#include <win/files.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kBlock = 1 << 20;

// The whole digest file; raises when it cannot be read.
std::string ReadDigestFile(const std::string& path)
{
    UFSRawFile file;
    if (!file.Open(path.c_str(), UFS_READ, 0666))
        LUMO_THROW(EK_EXTERNAL, ReportText("The digest file %s cannot be read", path.c_str()).c_str());
    std::string text;
    char buffer[4096];
    for (int got; (got = file.Read(buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

// The SHA-256 of `size` bytes of the file from `offset`; raises when they
// cannot all be read.
std::string DigestOfRange(const std::string& path, ULONGLONG offset, ULONGLONG size)
{
    UFSRawFile file;
    if (!file.Open(path.c_str(), UFS_READ, 0666) || file.Seek(static_cast<__int64>(offset), SEEK_SET) < 0)
        LUMO_THROW(EK_EXTERNAL, ReportText("Opening of %s, failed", path.c_str()).c_str());
    ITSha256 sha;
    std::vector<std::byte> buffer(kBlock);
    // A read may return less than asked, so the count drops by what arrived. A range of 2.5 MiB
    // takes at least three reads, of 1 MiB, 1 MiB and 512 KiB. A size of 0 skips the loop and
    // gives the hash of empty input.
    for (ULONGLONG left = size; left > 0;) {
        const int want = static_cast<int>(std::min<ULONGLONG>(left, kBlock));
        const int got = file.Read(buffer.data(), want);
        if (got <= 0)
            LUMO_THROW(EK_EXTERNAL, "The product archive ends before the size the package gives");
        sha.Update(std::span<const std::byte>(buffer.data(), static_cast<size_t>(got)));
        left -= static_cast<ULONGLONG>(got);
    }
    return sha.FinishHex();
}

} // namespace

std::string INSDigestFilePath() { return CLumoPaths::GetModuleFolder() + kITDigestFileName; }

void INSCheckProductDigest(const std::string& digest_file, const std::string& package, ULONGLONG offset,
                           ULONGLONG size)
{
    if (::GetFileAttributes(digest_file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (g_pCurrentLog)
            g_pCurrentLog->Write("The package carries no digest");
        return;
    }
    if (g_pCurrentLog)
        g_pCurrentLog->Write("Checking the package digest");
    std::string reason;
    const auto digest = ITPackageDigest::Parse(ReadDigestFile(digest_file), &reason);
    // Parse gives an empty result for a text it rejects, and its reason goes into the message.
    if (!digest)
        LUMO_THROW(EK_EXTERNAL, ReportText("The digest file is damaged: %s", reason.c_str()).c_str());
    if (DigestOfRange(package, offset, size) != digest->product_archive)
        LUMO_THROW(EK_EXTERNAL, "The product archive does not match the package digest");
}
