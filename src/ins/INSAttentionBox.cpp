/*
 * Shows a text in a skinned message box, or in a plain system box when the skinned one reports
 * failure; the printf-style entry formats into a 2048-byte buffer first, cutting longer texts.
 */
#include <ins/INSAttentionBox.h>

#include <base/ReportText.h>
#include <lumo_mfc/CLumoAttentionBoxWnd.h>
#include <mfc/AfxMessageBox.h>

#include <cstdarg>
#include <memory>

void ShowSkinnedBox(const char* text, const char* name)
{
    auto box = std::make_unique<CLumoAttentionBoxWnd>();
    if (!box->Show(text, name))
        AfxMessageBox(text, MB_OK);
}

void AttentionBox(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ShowSkinnedBox(text, "AttentionBoxMessage");
}
