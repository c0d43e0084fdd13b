#include "ShellLinkFile.h"

#include "CodePage.h"

namespace platform::shell {
namespace {

// Link flags.
constexpr DWORD kHasLinkTargetIdList = 0x00000001;
constexpr DWORD kHasLinkInfo = 0x00000002;
constexpr DWORD kHasName = 0x00000004;
constexpr DWORD kHasRelativePath = 0x00000008;
constexpr DWORD kHasWorkingDir = 0x00000010;
constexpr DWORD kHasArguments = 0x00000020;
constexpr DWORD kHasIconLocation = 0x00000040;
constexpr DWORD kIsUnicode = 0x00000080;
// LinkInfo flags.
constexpr DWORD kVolumeIdAndLocalBasePath = 0x00000001;

constexpr DWORD kHeaderSize = 0x4C;
constexpr DWORD kLinkInfoHeaderSize = 0x24; // with the two Unicode offsets
constexpr DWORD kLinkInfoMinimumHeaderSize = 0x1C; // without them
constexpr DWORD kVolumeIdHeaderSize = 0x10;
constexpr int kShowNormal = 1;

// 00021401-0000-0000-C000-000000000046 in its stored byte order.
constexpr BYTE kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

void Put16(std::string& out, WORD v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void Put64(std::string& out, ULONGLONG v)
{
    Put32(out, static_cast<DWORD>(v));
    Put32(out, static_cast<DWORD>(v >> 32));
}

void PutUtf16(std::string& out, const std::u16string& text)
{
    for (char16_t c : text)
        Put16(out, c);
}

// A StringData entry: a count of UTF-16 units, then the units, no
// terminator.
void PutCountedString(std::string& out, const std::string& text)
{
    std::u16string wide = Utf8ToUtf16(text);
    Put16(out, static_cast<WORD>(wide.size()));
    PutUtf16(out, wide);
}

std::string LinkInfo(const LinkTarget& target)
{
    std::string volume;
    Put32(volume, kVolumeIdHeaderSize + 1); // VolumeIDSize: header and an empty label
    Put32(volume, target.drive_type);
    Put32(volume, 0);                   // DriveSerialNumber
    Put32(volume, kVolumeIdHeaderSize); // VolumeLabelOffset
    volume += '\0';                     // empty volume label

    std::u16string wide_path = Utf8ToUtf16(target.path);
    DWORD volume_offset = kLinkInfoHeaderSize;
    DWORD base_path_offset = volume_offset + static_cast<DWORD>(volume.size());
    DWORD suffix_offset = base_path_offset + static_cast<DWORD>(target.path.size()) + 1;
    DWORD base_path_unicode_offset = suffix_offset + 1;
    DWORD suffix_unicode_offset = base_path_unicode_offset + static_cast<DWORD>(wide_path.size() + 1) * 2;
    DWORD total = suffix_unicode_offset + 2;

    std::string out;
    Put32(out, total);
    Put32(out, kLinkInfoHeaderSize);
    Put32(out, kVolumeIdAndLocalBasePath);
    Put32(out, volume_offset);
    Put32(out, base_path_offset);
    Put32(out, 0); // CommonNetworkRelativeLinkOffset
    Put32(out, suffix_offset);
    Put32(out, base_path_unicode_offset);
    Put32(out, suffix_unicode_offset);
    out += volume;
    out += target.path; // the ANSI code page of this platform is UTF-8
    out += '\0';
    out += '\0'; // empty common path suffix
    PutUtf16(out, wide_path);
    Put16(out, 0);
    Put16(out, 0); // empty Unicode common path suffix
    return out;
}

} // namespace

std::string EncodeShellLink(const LinkTarget& target)
{
    std::string out;
    Put32(out, kHeaderSize);
    out.append(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid);
    // As the Windows shell does, a string that is empty is left out.
    DWORD flags = kHasLinkInfo | kIsUnicode;
    if (!target.description.empty())
        flags |= kHasName;
    if (!target.working_directory.empty())
        flags |= kHasWorkingDir;
    if (!target.arguments.empty())
        flags |= kHasArguments;
    Put32(out, flags);
    Put32(out, target.attributes);
    Put64(out, target.creation_time);
    Put64(out, target.access_time);
    Put64(out, target.write_time);
    Put32(out, target.size);
    Put32(out, 0); // IconIndex
    Put32(out, kShowNormal);
    Put16(out, 0); // HotKey
    Put16(out, 0); // Reserved1
    Put32(out, 0); // Reserved2
    Put32(out, 0); // Reserved3

    out += LinkInfo(target);

    if (flags & kHasName)
        PutCountedString(out, target.description);
    if (flags & kHasWorkingDir)
        PutCountedString(out, target.working_directory);
    if (flags & kHasArguments)
        PutCountedString(out, target.arguments);

    Put32(out, 0); // terminal block of the extra data
    return out;
}

namespace {

// Bounded little-endian reads from a link file's bytes: every read checks
// that it lies inside the bytes, so a damaged offset or count gives nothing.
class LinkReader {
public:
    explicit LinkReader(std::string_view bytes) : bytes_(bytes) {}

    bool Has(size_t offset, size_t count) const
    {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::optional<DWORD> Number(size_t offset, size_t width) const
    {
        if (!Has(offset, width))
            return std::nullopt;
        DWORD value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= DWORD(static_cast<unsigned char>(bytes_[offset + i])) << (8 * i);
        return value;
    }
    std::optional<ULONGLONG> Number64(size_t offset) const
    {
        auto low = Number(offset, 4), high = Number(offset + 4, 4);
        if (!low || !high)
            return std::nullopt;
        return (static_cast<ULONGLONG>(*high) << 32) | *low;
    }
    // A zero-terminated string of bytes (the ANSI code page, UTF-8 here) or
    // of UTF-16 units that starts at offset and ends before limit.
    std::optional<std::string> Terminated(size_t offset, size_t limit, bool wide) const
    {
        size_t unit = wide ? 2 : 1;
        std::u16string units;
        std::string narrow;
        for (size_t at = offset; at + unit <= limit; at += unit) {
            auto c = Number(at, unit);
            if (!c)
                return std::nullopt;
            if (*c == 0)
                return wide ? Utf16ToUtf8(units) : narrow;
            if (wide)
                units += static_cast<char16_t>(*c);
            else
                narrow += static_cast<char>(*c);
        }
        return std::nullopt;
    }
    // count characters of one byte or one UTF-16 unit each.
    std::optional<std::string> Counted(size_t offset, size_t count, bool wide) const
    {
        if (!wide)
            return Has(offset, count) ? std::optional<std::string>(bytes_.substr(offset, count)) : std::nullopt;
        std::u16string units;
        for (size_t i = 0; i < count; ++i) {
            auto c = Number(offset + 2 * i, 2);
            if (!c)
                return std::nullopt;
            units += static_cast<char16_t>(*c);
        }
        return Utf16ToUtf8(units);
    }
    std::string_view Bytes(size_t offset, size_t count) const { return bytes_.substr(offset, count); }

private:
    std::string_view bytes_;
};

// The local path of a LinkInfo structure at `at`: the local base path and
// the common path suffix, in UTF-16 where the structure has them. Sets
// *size to the structure's size.
std::optional<LinkTarget> ReadLinkInfo(const LinkReader& in, size_t at, DWORD* size)
{
    auto total = in.Number(at, 4);
    auto header = in.Number(at + 4, 4);
    auto flags = in.Number(at + 8, 4);
    if (!total || !header || !flags || *header < kLinkInfoMinimumHeaderSize || *total < *header ||
        !in.Has(at, *total))
        return std::nullopt;
    *size = *total;
    LinkTarget target;
    if (!(*flags & kVolumeIdAndLocalBasePath))
        return target;
    size_t end = at + *total;
    bool unicode = *header >= kLinkInfoHeaderSize;
    auto volume = in.Number(at + 12, 4);
    auto base = in.Number(at + (unicode ? 28 : 16), 4);
    auto suffix = in.Number(at + (unicode ? 32 : 24), 4);
    if (!volume || !base || !suffix)
        return std::nullopt;
    auto drive_type = in.Number(at + *volume + 4, 4);
    auto base_path = in.Terminated(at + *base, end, unicode);
    auto suffix_path = in.Terminated(at + *suffix, end, unicode);
    if (!drive_type || !base_path || !suffix_path)
        return std::nullopt;
    target.drive_type = *drive_type;
    target.path = *base_path + *suffix_path;
    return target;
}

} // namespace

std::optional<LinkTarget> DecodeShellLink(std::string_view bytes)
{
    LinkReader in(bytes);
    const std::string_view clsid(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid);
    if (in.Number(0, 4) != kHeaderSize || !in.Has(0, kHeaderSize) || in.Bytes(4, clsid.size()) != clsid)
        return std::nullopt;
    DWORD flags = *in.Number(20, 4);
    LinkTarget target;
    size_t at = kHeaderSize;
    if (flags & kHasLinkTargetIdList) {
        auto id_list_size = in.Number(at, 2);
        if (!id_list_size)
            return std::nullopt;
        at += 2 + *id_list_size;
    }
    if (flags & kHasLinkInfo) {
        DWORD size = 0;
        auto info = ReadLinkInfo(in, at, &size);
        if (!info)
            return std::nullopt;
        target = std::move(*info);
        at += size;
    }
    target.attributes = *in.Number(24, 4);
    target.creation_time = *in.Number64(28);
    target.access_time = *in.Number64(36);
    target.write_time = *in.Number64(44);
    target.size = *in.Number(52, 4);

    // The StringData entries, in the order of their flags.
    bool wide = flags & kIsUnicode;
    std::string relative_path, icon_location;
    const std::pair<DWORD, std::string*> strings[] = {
        {kHasName, &target.description},         {kHasRelativePath, &relative_path},
        {kHasWorkingDir, &target.working_directory}, {kHasArguments, &target.arguments},
        {kHasIconLocation, &icon_location},
    };
    for (const auto& [flag, text] : strings) {
        if (!(flags & flag))
            continue;
        auto count = in.Number(at, 2);
        auto value = count ? in.Counted(at + 2, *count, wide) : std::nullopt;
        if (!value)
            return std::nullopt;
        *text = std::move(*value);
        at += 2 + *count * (wide ? 2 : 1);
    }
    return target;
}

} // namespace platform::shell
