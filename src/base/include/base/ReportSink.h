// The report sink: what puts an error text in front of the user. The setup
// program sets it to an object that shows the text in a skinned box; the
// starter never sets it.
#pragma once

class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void Show(const char* text) = 0;
};

// The current report sink, set once during start-up and never freed; null
// until then.
extern ReportSink* g_pReportSink;

// Shows a text through the report sink; does nothing while none is set.
void ShowErrorText(const char* text);
