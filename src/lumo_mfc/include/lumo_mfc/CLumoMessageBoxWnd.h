// CLumoMessageBoxWnd: a skinned message box with two pages, a Message page
// whose list (ident 20) shows a text line by line and a Log page whose list
// (ident 21) shows the lines of the program's log file. Each list receives
// its rows when its window is created (the pages are group configs of the
// box's content, built when their tab is selected); the log is read the
// first time the Log page opens and kept for the life of the box.
#pragma once

#include <lumo_mfc/CLumoDialogWnd.h>
#include <lumo_mfc/CLumoListDataFile.h>

class CLumoListData;

class CLumoMessageBoxWnd : public CLumoDialogWnd {
    DECLARE_DYNAMIC(CLumoMessageBoxWnd)

public:
    CLumoMessageBoxWnd();

    // Virtual operations added by the message boxes, in slot order.
    virtual BOOL Show(const char* text, const char* name) = 0;
    virtual void FillMessage() = 0;

    void FillLog();

    BOOL DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset) override;

    CLumoListDataFile m_logLines;

protected:
    // Makes the rows the data of the list with the ident: a listbox_static,
    // or the list of a listbox_frame. Other windows are left alone.
    void Attach(int nIdent, CLumoListData* pData);
};
