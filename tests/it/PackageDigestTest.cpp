// ITPackageDigest: the SHA-256 of known texts, the setup files' digest and
// the digest file's text.
#include <it/ITPackageDigest.h>

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

// Feeds the digest classes small inputs whose results are fixed beforehand and compares the
// outcome. The plain SHA-256 is checked first against known values, and then serves as the
// reference for the setup files' digest, whose entries are announced with name and size before
// their content. The refusal tests look at the end result: FinishHex yields nothing after a wrong
// feed, and Parse names the reason for a bad text.
std::span<const std::byte> Bytes(std::string_view text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

TEST(ITSha256, KnownDigestsInOneOrManyPieces) {
  ITSha256 sha;
  EXPECT_EQ(sha.FinishHex(),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // FinishHex above must have left the object ready for a new text, or this digest would not be
  // that of "abc" alone.
  sha.Update("ab");
  sha.Update("c");
  EXPECT_EQ(sha.FinishHex(),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ITSetupFilesDigest, CoversNamesSizesAndContentInNameOrder) {
  // The same bytes as the documented layout fed to a plain SHA-256.
  ITSha256 expected;
  // An entry is its name, a zero byte, the size as 8 bytes with the lowest first, then the
  // content. The length is passed because the text holds zero bytes: 6 + 8 + 3 for a.ini and 2 + 8
  // for the empty b, 27 in all.
  expected.Update(std::string_view("a.ini\0\x03\0\0\0\0\0\0\0"
                                   "abc"
                                   "b\0\0\0\0\0\0\0\0\0",
                                   6 + 8 + 3 + 2 + 8));
  ITSetupFilesDigest digest;
  EXPECT_TRUE(digest.BeginEntry("a.ini", 3));
  EXPECT_TRUE(digest.AddContent(Bytes("ab")));
  EXPECT_TRUE(digest.AddContent(Bytes("c")));
  EXPECT_TRUE(digest.BeginEntry("b", 0));
  EXPECT_EQ(digest.FinishHex(), expected.FinishHex());

  struct Case {
    const char *name;
    void (*feed)(ITSetupFilesDigest &);
  } refused[] = {
      {"names out of order",
       [](ITSetupFilesDigest &d) {
         d.BeginEntry("b", 0);
         d.BeginEntry("a", 0);
       }},
      {"a name twice",
       [](ITSetupFilesDigest &d) {
         d.BeginEntry("a", 0);
         d.BeginEntry("a", 0);
       }},
      {"content short",
       [](ITSetupFilesDigest &d) {
         // With no later entry, the missing fourth byte can only show when the digest is finished.
         d.BeginEntry("a", 4);
         d.AddContent(Bytes("abc"));
       }},
      {"content long",
       [](ITSetupFilesDigest &d) {
         d.BeginEntry("a", 2);
         d.AddContent(Bytes("abc"));
       }},
      {"next entry early",
       [](ITSetupFilesDigest &d) {
         d.BeginEntry("a", 1);
         d.BeginEntry("b", 0);
       }},
  };
  for (const Case &c : refused) {
    ITSetupFilesDigest d;
    c.feed(d);
    EXPECT_FALSE(d.FinishHex()) << c.name;
  }
}

TEST(ITPackageDigest, TheFileReadsBackAndBadFilesAreRefused) {
  const std::string product(64, 'a'), setup(64, '0');
  const std::string text = ITPackageDigest{product, setup}.Format();
  const auto read = ITPackageDigest::Parse(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->product_archive, product);
  EXPECT_EQ(read->setup_files, setup);

  struct Case {
    std::string text;
    const char *reason;
  } cases[] = {
      {"", "no [digest] section"},
      {"[other]\nalgorithm=SHA-256\n", "no [digest] section"},
      {"[digest]\nproduct_archive=" + product + "\nsetup_files=" + setup,
       "no algorithm"},
      {"[digest]\nalgorithm=MD5\nproduct_archive=" + product,
       "unsupported algorithm 'MD5'"},
      {"[digest]\nalgorithm=SHA-256\nproduct_archive=" + std::string(64, 'A') +
           "\nsetup_files=" + setup,
       "product_archive is not a SHA-256 digest"},
      {"[digest]\nalgorithm=SHA-256\nproduct_archive=" + product +
           "\nsetup_files=" + setup.substr(1),
       "setup_files is not a SHA-256 digest"},
  };
  // The MD5 text also lacks setup_files, yet the algorithm is the reason expected. Upper-case
  // digits and 63 digits instead of 64 are refused too.
  for (const Case &c : cases) {
    std::string reason;
    EXPECT_FALSE(ITPackageDigest::Parse(c.text, &reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

} // namespace
