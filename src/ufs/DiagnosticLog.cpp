#include "DiagnosticLog.h"

#include <wx/log.h>
#include <wx/string.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace ufs {
namespace {

// "Warning: " and "Error: " before the message and nothing else: no time,
// no translation of the prefixes.
class DiagnosticFormatter : public wxLogFormatter {
public:
    wxString Format(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) const override
    {
        switch (level) {
        case wxLOG_FatalError:
        case wxLOG_Error:
            return "Error: " + msg;
        case wxLOG_Warning:
            return "Warning: " + msg;
        default:
            return msg;
        }
    }
};

std::string FormatText(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0)
        return {};
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

// Paths and INI text are UTF-8 on this platform; bytes that are not valid
// UTF-8 are taken as Latin-1 so that no message is lost in the conversion.
wxString ToWx(const std::string& text)
{
    wxString converted = wxString::FromUTF8(text.data(), text.size());
    if (converted.empty() && !text.empty())
        converted = wxString(text.data(), wxConvISO8859_1, text.size());
    return converted;
}

void UseDiagnosticLog()
{
    static const bool installed = [] {
        wxLog::DisableTimestamp();
        // SetActiveTarget hands back the current target without creating
        // the default one on demand.
        wxLog* previous = wxLog::SetActiveTarget(nullptr);
        if (previous != nullptr) {
            wxLog::SetActiveTarget(previous);
        } else {
            auto* target = new wxLogStderr();
            delete target->SetFormatter(new DiagnosticFormatter());
            wxLog::SetActiveTarget(target);
        }
        return true;
    }();
    (void)installed;
}

void LogAt(wxLogLevel level, const char* format, va_list args)
{
    UseDiagnosticLog();
    wxLogGeneric(level, "%s", ToWx(FormatText(format, args)));
}

} // namespace

void LogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogAt(wxLOG_Warning, format, args);
    va_end(args);
}

void LogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogAt(wxLOG_Error, format, args);
    va_end(args);
}

void LogSysError(const char* format, ...)
{
    // Formatting may touch errno; keep the code of the failure itself.
    const int code = errno;
    UseDiagnosticLog();
    va_list args;
    va_start(args, format);
    const std::string text = FormatText(format, args);
    va_end(args);
    wxLogSysError(code, "%s", ToWx(text));
}

} // namespace ufs
