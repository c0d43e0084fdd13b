/*
 * Passes error texts to the current sink, a null text as an empty one.
 */
#include <base/ReportSink.h>

ReportSink* g_pReportSink = nullptr;

void ShowErrorText(const char* text)
{
    if (g_pReportSink != nullptr)
        g_pReportSink->Show(text != nullptr ? text : "");
}
