#include <lumo_mfc/CLumoListDataFile.h>

#include <base/Exception.h>
#include <ufs/UFSFileB.h>

namespace {

// UTF-8 of U+FFFD, which stands for a NUL byte in a line: a text handed on
// as a C string must not end where the line does not.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// No list needs more; the whole file is held in memory with its rows.
constexpr __int64 kMaxListFileBytes = 16 << 20;

} // namespace

BOOL CLumoListDataFile::Load(const char* source)
{
    m_lines.clear();
    std::string bytes;
    try {
        UFSFileB file;
        file.Open(source, UFS_READ, 0);
        if (file.Length() > kMaxListFileBytes) {
            Exception(EK_EXTERNAL, ReportText("list data file %s is larger than 16 MiB", source).c_str(), __FILE__,
                      __LINE__);
            return FALSE;
        }
        char buffer[65536];
        for (;;) {
            const int got = file.Read(buffer, static_cast<int>(sizeof buffer), false);
            if (got < 0)
                return FALSE;
            if (got == 0)
                break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
    } catch (const Exception&) {
        // The file layer has written its report line.
        return FALSE;
    }
    Split(bytes);
    return TRUE;
}

void CLumoListDataFile::Split(const std::string& bytes)
{
    const size_t length = bytes.size();
    std::string line;
    for (size_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            if (c == '\0')
                line += kReplacement;
            else
                line += c;
            continue;
        }
        const bool pair = c == '\r' && i + 1 < length && bytes[i + 1] == '\n';
        if (!line.empty() || pair)
            m_lines.emplace_back(line.data(), static_cast<int>(line.size()));
        line.clear();
        if (pair)
            ++i;
    }
}
