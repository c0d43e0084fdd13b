// CLumoEditWnd (wnd_type "edit"): a standard edit control (window class
// "EDIT") whose styles come from the edit keys and whose initial text is
// the template's titles, one per line. The text lives in the control; it is
// read and written with the window-text operations.
#pragma once

#include <lumo_mfc/CLumoCtrlWnd.h>

class CLumoEditWnd : public CLumoCtrlWnd {
    DECLARE_DYNAMIC(CLumoEditWnd)

public:
    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    // An "EDIT" window whatever class is handed in, with the edit styles
    // added, its text set from the titles joined by line breaks.
    BOOL CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass, DWORD dwStyle,
                              DWORD dwExStyle) override;

    DWORD m_dwEditStyle = 0; // edit-control style bits
};
