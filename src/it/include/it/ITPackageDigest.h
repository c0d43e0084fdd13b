// The package's digests: SHA-256 of the product archive as it lies in the
// package and of the setup archive's files, kept in a small file inside the
// setup archive so that the trailer stays as it is. A package without that
// file carries no digest and installs as before.
//
// The file, in the INI dialect:
//     [digest]
//     algorithm=SHA-256
//     product_archive=<64 lowercase hex digits>
//     setup_files=<64 lowercase hex digits>
//
// setup_files covers every entry of the setup archive but the digest file
// itself, in ascending byte order of the stored names; each entry adds its
// name, a NUL byte, its uncompressed size as 8 bytes little-endian and its
// uncompressed content.
//
// This header needs neither the file layer nor the archive reader, so that
// the package tools on host paths use it as the programs do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr const char *kITDigestFileName = "package_digest.ini";
inline constexpr const char *kITDigestAlgorithm = "SHA-256";

// An incremental SHA-256.
class ITSha256 {
public:
  ITSha256();
  ~ITSha256();
  ITSha256(const ITSha256 &) = delete;
  ITSha256 &operator=(const ITSha256 &) = delete;

  void Update(std::span<const std::byte> data);
  void Update(std::string_view data);
  // The digest as 64 lowercase hex digits; the object starts anew.
  std::string FinishHex();

private:
  struct State;
  std::unique_ptr<State> state_;
};

// The digest of the setup archive's files. Entries come in ascending byte
// order of their names, each as its header and then its content in one or
// more pieces; an entry out of order or a content longer or shorter than its
// declared size makes the digest fail.
class ITSetupFilesDigest {
public:
  // Starts an entry of the given name and uncompressed size. False when
  // the name does not come after the previous one or the previous entry's
  // content is incomplete.
  bool BeginEntry(std::string_view name, std::uint64_t size);
  // Adds a piece of the current entry's content. False when it goes past
  // the declared size.
  bool AddContent(std::span<const std::byte> data);
  // The digest, or nothing when an entry was out of order or incomplete.
  std::optional<std::string> FinishHex();

private:
  ITSha256 sha_;
  std::string previous_name_;
  bool started_ = false;
  std::uint64_t remaining_ = 0;
  bool failed_ = false;
};

struct ITPackageDigest {
  std::string product_archive;
  std::string setup_files;

  // The file's text.
  std::string Format() const;
  // Reads the file's text: the section, the algorithm and both digests
  // must be there and well formed; anything else is refused with a reason.
  static std::optional<ITPackageDigest> Parse(std::string_view text,
                                              std::string *reason = nullptr);
};

// True when the text is 64 lowercase hex digits.
bool ITIsSha256Hex(std::string_view text);
