#include <it/ITPackageDigest.h>

#include <nettle/sha2.h>

#include <array>

struct ITSha256::State {
  sha256_ctx context;
};

ITSha256::ITSha256() : state_(std::make_unique<State>()) {
  sha256_init(&state_->context);
}

ITSha256::~ITSha256() = default;

void ITSha256::Update(std::span<const std::byte> data) {
  sha256_update(&state_->context, data.size(),
                reinterpret_cast<const uint8_t *>(data.data()));
}

void ITSha256::Update(std::string_view data) {
  Update(std::as_bytes(std::span(data.data(), data.size())));
}

std::string ITSha256::FinishHex() {
  std::array<uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&state_->context, digest.size(), digest.data());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

bool ITSetupFilesDigest::BeginEntry(std::string_view name, std::uint64_t size) {
  if (remaining_ != 0 || (started_ && name <= std::string_view(previous_name_)))
    failed_ = true;
  if (failed_)
    return false;
  started_ = true;
  previous_name_ = name;
  remaining_ = size;
  sha_.Update(name);
  sha_.Update(std::string_view("\0", 1));
  std::array<std::byte, 8> length{};
  for (int i = 0; i < 8; ++i)
    length[i] = std::byte(size >> (8 * i));
  sha_.Update(length);
  return true;
}

bool ITSetupFilesDigest::AddContent(std::span<const std::byte> data) {
  if (!started_ || data.size() > remaining_)
    failed_ = true;
  if (failed_)
    return false;
  remaining_ -= data.size();
  sha_.Update(data);
  return true;
}

std::optional<std::string> ITSetupFilesDigest::FinishHex() {
  std::string hex = sha_.FinishHex();
  if (failed_ || remaining_ != 0)
    return std::nullopt;
  return hex;
}

bool ITIsSha256Hex(std::string_view text) {
  if (text.size() != 64)
    return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  return true;
}

std::string ITPackageDigest::Format() const {
  return std::string("[digest]\r\nalgorithm=") + kITDigestAlgorithm +
         "\r\nproduct_archive=" + product_archive +
         "\r\nsetup_files=" + setup_files + "\r\n";
}

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::optional<ITPackageDigest> Refused(std::string *reason, std::string text) {
  if (reason)
    *reason = std::move(text);
  return std::nullopt;
}

} // namespace

std::optional<ITPackageDigest> ITPackageDigest::Parse(std::string_view text,
                                                      std::string *reason) {
  // The file is written by mkpackage; a reader that accepts what it writes
  // and the usual variations (blank lines, comments, spaces around '=').
  bool in_section = false;
  bool seen_section = false;
  std::optional<std::string> algorithm, product, setup;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#')
      continue;
    if (line.front() == '[') {
      in_section = line == "[digest]";
      seen_section = seen_section || in_section;
      continue;
    }
    const size_t equals = line.find('=');
    if (!in_section || equals == std::string_view::npos)
      continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string value(Trimmed(line.substr(equals + 1)));
    if (key == "algorithm")
      algorithm = value;
    else if (key == "product_archive")
      product = value;
    else if (key == "setup_files")
      setup = value;
  }
  if (!seen_section)
    return Refused(reason, "no [digest] section");
  if (!algorithm)
    return Refused(reason, "no algorithm");
  if (*algorithm != kITDigestAlgorithm)
    return Refused(reason, "unsupported algorithm '" + *algorithm + "'");
  if (!product || !ITIsSha256Hex(*product))
    return Refused(reason, "product_archive is not a SHA-256 digest");
  if (!setup || !ITIsSha256Hex(*setup))
    return Refused(reason, "setup_files is not a SHA-256 digest");
  return ITPackageDigest{*product, *setup};
}
