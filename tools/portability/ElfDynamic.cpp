#include <portability/ElfDynamic.h>

#include <cstdint>
#include <optional>

namespace portability {
namespace {

constexpr std::uint32_t kPtLoad = 1;
constexpr std::uint32_t kPtDynamic = 2;
constexpr std::uint32_t kPtInterp = 3;
constexpr std::uint64_t kDtNull = 0;
constexpr std::uint64_t kDtNeeded = 1;
constexpr std::uint64_t kDtStrtab = 5;
constexpr std::uint64_t kDtStrsz = 10;
constexpr std::uint64_t kDtSoname = 14;
constexpr std::uint64_t kDtRpath = 15;
constexpr std::uint64_t kDtRunpath = 29;
constexpr std::uint16_t kEmX86_64 = 62;

// Reads fixed-size fields of the file in its byte order; every read is
// bounds-checked and a failed one is remembered.
class Reader {
public:
    Reader(std::string_view file, bool big_endian) : file_(file), big_endian_(big_endian) {}

    std::uint64_t Unsigned(std::uint64_t offset, int bytes)
    {
        if (offset > file_.size() || file_.size() - offset < static_cast<std::uint64_t>(bytes)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            auto byte = static_cast<unsigned char>(file_[offset + static_cast<std::uint64_t>(big_endian_ ? i : bytes - 1 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }

    bool ok() const { return ok_; }

private:
    std::string_view file_;
    bool big_endian_;
    bool ok_ = true;
};

struct Segment {
    std::uint64_t offset = 0;
    std::uint64_t address = 0;
    std::uint64_t size = 0;  // bytes present in the file
};

std::vector<std::string> SplitPath(const std::string& list)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

ElfDynamic ReadElfDynamic(std::string_view file)
{
    ElfDynamic info;
    if (file.size() < 16 || file.substr(0, 4) != "\x7f" "ELF")
        return info;
    info.elf = true;
    const int elf_class = static_cast<unsigned char>(file[4]);
    const int data = static_cast<unsigned char>(file[5]);
    if ((elf_class != 1 && elf_class != 2) || (data != 1 && data != 2)) {
        info.error = "unknown ELF class or byte order";
        return info;
    }
    const bool wide = elf_class == 2;
    const int word = wide ? 8 : 4;
    Reader r(file, data == 2);

    info.x86_64 = wide && r.Unsigned(18, 2) == kEmX86_64;
    const std::uint64_t phoff = r.Unsigned(wide ? 32 : 28, word);
    const std::uint64_t phentsize = r.Unsigned(wide ? 54 : 42, 2);
    const std::uint64_t phnum = r.Unsigned(wide ? 56 : 44, 2);
    if (!r.ok() || phentsize < static_cast<std::uint64_t>(wide ? 56 : 32)) {
        info.error = "damaged ELF header";
        return info;
    }

    std::vector<Segment> loads;
    std::optional<Segment> dynamic;
    for (std::uint64_t i = 0; i < phnum; ++i) {
        const std::uint64_t ph = phoff + i * phentsize;
        const std::uint64_t type = r.Unsigned(ph, 4);
        Segment s;
        s.offset = r.Unsigned(ph + (wide ? 8 : 4), word);
        s.address = r.Unsigned(ph + (wide ? 16 : 8), word);
        s.size = r.Unsigned(ph + (wide ? 32 : 16), word);
        if (!r.ok()) {
            info.error = "damaged program headers";
            return info;
        }
        if (type == kPtLoad)
            loads.push_back(s);
        else if (type == kPtDynamic)
            dynamic = s;
        else if (type == kPtInterp)
            info.executable = true;
    }
    if (!dynamic)
        return info;  // a static program needs no shared library

    std::vector<std::uint64_t> needed, rpath, runpath;
    std::optional<std::uint64_t> soname, strtab_address;
    std::uint64_t strtab_size = 0;
    const std::uint64_t entry_size = 2 * static_cast<std::uint64_t>(word);
    for (std::uint64_t at = dynamic->offset; at + entry_size <= dynamic->offset + dynamic->size; at += entry_size) {
        const std::uint64_t tag = r.Unsigned(at, word);
        const std::uint64_t value = r.Unsigned(at + static_cast<std::uint64_t>(word), word);
        if (!r.ok()) {
            info.error = "damaged dynamic section";
            return info;
        }
        if (tag == kDtNull)
            break;
        switch (tag) {
        case kDtNeeded: needed.push_back(value); break;
        case kDtStrtab: strtab_address = value; break;
        case kDtStrsz: strtab_size = value; break;
        case kDtSoname: soname = value; break;
        case kDtRpath: rpath.push_back(value); break;
        case kDtRunpath: runpath.push_back(value); break;
        default: break;
        }
    }
    if (needed.empty() && !soname && rpath.empty() && runpath.empty())
        return info;

    // The string table is given by its address: find the loaded segment that
    // holds it to know where it lies in the file.
    std::optional<std::uint64_t> strtab;
    for (const Segment& load : loads)
        if (strtab_address && *strtab_address >= load.address && *strtab_address - load.address < load.size)
            strtab = load.offset + (*strtab_address - load.address);
    if (!strtab || *strtab > file.size() || strtab_size > file.size() - *strtab) {
        info.error = "the dynamic string table lies outside the file";
        return info;
    }
    const std::string_view strings = file.substr(*strtab, strtab_size);
    auto text = [&](std::uint64_t offset) -> std::optional<std::string> {
        if (offset >= strings.size())
            return std::nullopt;
        std::size_t end = strings.find('\0', offset);
        if (end == std::string_view::npos)
            return std::nullopt;
        return std::string(strings.substr(offset, end - offset));
    };
    auto all = [&](const std::vector<std::uint64_t>& offsets, std::vector<std::string>& out, bool split) {
        for (std::uint64_t offset : offsets) {
            std::optional<std::string> value = text(offset);
            if (!value)
                return false;
            if (split) {
                for (std::string& part : SplitPath(*value))
                    out.push_back(std::move(part));
            } else {
                out.push_back(std::move(*value));
            }
        }
        return true;
    };
    std::vector<std::string> sonames;
    if (!all(needed, info.needed, false) || !all(rpath, info.rpath, true) || !all(runpath, info.runpath, true) ||
        (soname && !all({*soname}, sonames, false))) {
        info.error = "a dynamic entry's name lies outside the string table";
        return info;
    }
    if (!sonames.empty())
        info.soname = sonames.front();
    return info;
}

} // namespace portability
