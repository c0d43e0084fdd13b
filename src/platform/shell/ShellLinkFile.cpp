#include "ShellLinkFile.h"

#include "CodePage.h"

namespace platform::shell {
namespace {

// Link flags.
constexpr DWORD kHasLinkInfo = 0x00000002;
constexpr DWORD kHasName = 0x00000004;
constexpr DWORD kIsUnicode = 0x00000080;
// LinkInfo flags.
constexpr DWORD kVolumeIdAndLocalBasePath = 0x00000001;

constexpr DWORD kHeaderSize = 0x4C;
constexpr DWORD kLinkInfoHeaderSize = 0x24; // with the two Unicode offsets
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
    Put32(out, kHasLinkInfo | kHasName | kIsUnicode);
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

    // NAME_STRING: a count of UTF-16 units, then the units, no terminator.
    std::u16string description = Utf8ToUtf16(target.description);
    Put16(out, static_cast<WORD>(description.size()));
    PutUtf16(out, description);

    Put32(out, 0); // terminal block of the extra data
    return out;
}

} // namespace platform::shell
