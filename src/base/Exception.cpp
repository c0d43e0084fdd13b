/*
 * Constructing an Exception does the reporting: the constructor writes kind, text, code and line
 * to the current log, if one is set, and shows an EK_REPORT to the user through the report sink
 * or, without one, a message box.
 */
#include <base/Exception.h>

#include <cstdio>

#include <win/msgbox.h>

#include <base/LogFile.h>
#include <base/ReportSink.h>

namespace {

// The name of a kind in the report line ("" for unknown kinds).
const char* KindName(int kind)
{
    switch (kind) {
    case EK_INTERNAL:
        return "INTERNAL";
    case EK_EXTERNAL:
        return "EXTERNAL";
    case EK_WARNING:
        return "WARNING";
    case EK_REPORT:
        return "ERROR REPORT";
    default:
        return "";
    }
}

} // namespace

Exception::Exception(int kind, const char* text, const char* code, int line)
{
    if (text == nullptr)
        text = "not provided";
    // Returns before the log is reached, so a silent exception writes nothing.
    if (kind == EK_SILENT)
        return;
    if (code == nullptr)
        code = "";
    const char* name = KindName(kind);
    static const char kReportFormat[] = "<%s> %s ( CODE: %s, LINE: %d )";

    if (g_pCurrentLog != nullptr)
        g_pCurrentLog->Write(kReportFormat, name, text, code, line);

    if (kind == EK_REPORT) {
        if (g_pReportSink != nullptr) {
            g_pReportSink->Show(text);
        } else {
            // snprintf cuts a longer report to 2047 bytes plus the terminator.
            char report[2048];
            std::snprintf(report, sizeof report, kReportFormat, name, text, code, line);
            MessageBox(nullptr, report, "Error", MB_OK);
        }
    }
}
