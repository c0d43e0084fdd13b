#include <win/msgbox.h>

#include <platform/message_box.h>
#include <platform/report.h>

#include "HostFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// The bits of a box type that choose its buttons.
constexpr UINT kButtonMask = 0x0000000F;

std::mutex presenter_guard;
MessageBoxPresenter presenter;

std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        // Tabs and line breaks separate fields and records, so they may not appear inside a field.
        // The backslash is doubled as well, or a text holding a backslash followed by "n" would be
        // read back as a line break.
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        // A character without a special meaning stands for itself, which also turns a doubled
        // backslash back into one.
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
}

// One record, written with a single append so that records of concurrent
// processes never interleave.
void WriteTranscript(std::string_view text, std::string_view caption, UINT type)
{
    const char* file = std::getenv("LUMO_MSGBOX_TRANSCRIPT");
    if (!file || !*file)
        return;
    char type_text[16];
    std::snprintf(type_text, sizeof type_text, "0x%08X", type);
    std::string record = std::string("MessageBox\t") + type_text + "\t" + Escape(caption) + "\t" + Escape(text) + "\n";
    int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        platform::Report("kernel", "cannot write the message box transcript %s", file);
        return;
    }
    if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
        platform::Report("kernel", "cannot write the message box transcript %s", file);
    ::close(fd);
}

int DefaultPresenter(HWND, std::string_view text, std::string_view caption, UINT)
{
    platform::Report("kernel", "message box \"%.*s\": %.*s", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
    return IDOK;
}

} // namespace

int PresetMessageBoxAnswer(UINT type, const char* module)
{
    const char* answer = std::getenv("LUMO_MSGBOX_ANSWER");
    if (!answer || !*answer)
        return 0;
    std::string_view value(answer);
    const UINT buttons = type & kButtonMask;
    if (value == "ok" || value == "yes")
        return buttons == MB_YESNO ? IDYES : IDOK;
    if (value == "cancel" || value == "no")
        return buttons == MB_YESNO ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
    platform::Report(module, "LUMO_MSGBOX_ANSWER: unknown answer \"%s\" (ok, cancel, yes, no); showing the box",
                     answer);
    return 0;
}

void SetMessageBoxPresenter(MessageBoxPresenter new_presenter)
{
    std::lock_guard lock(presenter_guard);
    presenter = std::move(new_presenter);
}

std::vector<MessageBoxRecord> ReadMessageBoxTranscript(const std::filesystem::path& file)
{
    std::vector<MessageBoxRecord> records;
    // An unreadable file counts as an empty one and gives no records.
    std::istringstream in(detail::ReadHostFile(file).value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        std::size_t a = line.find('\t');
        // A missing tab passes npos on to the later positions, so testing c alone proves that all
        // three tabs were found.
        std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        std::size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
        if (c == std::string::npos || line.compare(0, a, "MessageBox") != 0)
            continue;
        MessageBoxRecord record;
        record.type = static_cast<UINT>(std::strtoul(line.substr(a + 1, b - a - 1).c_str(), nullptr, 16));
        record.caption = Unescape(std::string_view(line).substr(b + 1, c - b - 1));
        // The text is the last field and runs to the end of the line.
        record.text = Unescape(std::string_view(line).substr(c + 1));
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace platform

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    std::string_view text = lpText ? lpText : "";
    // Windows titles a box without a caption "Error".
    std::string_view caption = lpCaption ? lpCaption : "Error";
    // Recorded before presenting, so the record does not depend on the presenter returning.
    platform::WriteTranscript(text, caption, uType);
    platform::MessageBoxPresenter current;
    {
        // The presenter is copied under the lock but called without it, so it may open another
        // message box or install a new presenter without a deadlock.
        std::lock_guard lock(platform::presenter_guard);
        current = platform::presenter;
    }
    return current ? current(hWnd, text, caption, uType) : platform::DefaultPresenter(hWnd, text, caption, uType);
}
