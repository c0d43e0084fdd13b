// CLumoStaticTextWnd (wnd_type "static_text"): a line of text drawn in a
// column style over the window's first face. The text is fixed at
// creation. Dragging it does not move the frame.
#pragma once

#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoStaticTextWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoStaticTextWnd)

public:
    CLumoStaticTextWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    void OnPaint() override;

    int m_nCollStyle = 0; // column style index, 0-based
    CString m_strText;
};
