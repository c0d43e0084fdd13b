#include <it/ITEntryRules.h>

namespace it {

NameFault EntryNameFault(std::string_view name)
{
    if (name.empty())
        return NameFault::Empty;
    if (name.find('\0') != std::string_view::npos)
        return NameFault::ZeroByte;
    if (name[0] == '/' || name[0] == '\\')
        return NameFault::Absolute;
    if (name.size() >= 2 && name[1] == ':')
        return NameFault::DriveLetter;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string_view::npos)
            stop = name.size();
        if (name.substr(start, stop - start) == "..")
            return NameFault::ParentFolder;
        start = stop + 1;
    }
    if (name.size() > kMaxEntryName)
        return NameFault::TooLong;
    return NameFault::None;
}

const char* Describe(NameFault fault)
{
    switch (fault) {
    case NameFault::None:
        return nullptr;
    case NameFault::Empty:
        return "its name is empty";
    case NameFault::ZeroByte:
        return "its name holds a zero byte";
    case NameFault::Absolute:
        return "its name is absolute";
    case NameFault::DriveLetter:
        return "its name starts with a drive letter";
    case NameFault::ParentFolder:
        return "its name holds a \"..\" component";
    case NameFault::TooLong:
        return "its name is too long";
    }
    return nullptr;
}

// Deflate turns one stored byte into at most 1032 bytes, so a declared size
// beyond that is damage; refused before a buffer of that size is asked for.
constexpr uint64_t kMaxDeflateRatio = 1032;

const char* DeclarationFailure(uint16_t flag, uint16_t method, uint64_t packed_size, uint64_t size)
{
    if ((flag & 1) != 0)
        return "it is encrypted";
    if (method != 0 && method != 8) // stored, deflate
        return "its compression method is not supported";
    if (method == 0 && packed_size != size)
        return "its data is damaged (size or CRC does not match)";
    if (method == 8 && size / kMaxDeflateRatio > packed_size)
        return "its data is damaged (size or CRC does not match)";
    return nullptr;
}

std::string SameFileKey(std::string_view name)
{
    std::string key;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string_view::npos)
            stop = name.size();
        const std::string_view part = name.substr(start, stop - start);
        if (!part.empty() && part != ".") {
            key += '/';
            for (char c : part)
                key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        start = stop + 1;
    }
    return key;
}

} // namespace it
