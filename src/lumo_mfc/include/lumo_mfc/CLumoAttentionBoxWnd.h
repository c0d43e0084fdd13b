// CLumoAttentionBoxWnd: the message box that shows one text on its Message
// page, one row per line ("\n" ends a line; a text that begins with line
// feeds begins with empty rows, as the setup program's messages do).
#pragma once

#include <lumo_mfc/CLumoListDataString.h>
#include <lumo_mfc/CLumoMessageBoxWnd.h>

class CLumoAttentionBoxWnd : public CLumoMessageBoxWnd {
    DECLARE_DYNAMIC(CLumoAttentionBoxWnd)

public:
    CLumoAttentionBoxWnd();

    // Shows the text modally in the box of skin file name + ".ini"
    // ("AttentionBoxMessage" when name is null); FALSE when the box cannot
    // be loaded.
    BOOL Show(const char* text, const char* name) override;
    void FillMessage() override;

    CString m_strText;
    CLumoListDataString m_textLines{'\n'};
};
