// CLumoSheetBtnsSimpleWnd (wnd_type "sheet_btns_simple"): a row of tabs
// drawn in one window, exactly one of them selected. Selecting a tab (by a
// click, or by program through SelectTab) switches the windows named in
// wnd_notify to the tab's group config, or, for a window without group
// configs, to the tab's face. A click on another tab first asks the frame
// (2028 under wnd_ident plus the tab being left; a zero answer keeps the
// tab), and every selection reports 2029 under wnd_ident plus the new tab.
#pragma once

#include <lumo_mfc/CLumoButtonsWnd.h>

class CLumoSheetBtnsSimpleWnd : public CLumoButtonsWnd {
    DECLARE_DYNAMIC(CLumoSheetBtnsSimpleWnd)

public:
    CLumoSheetBtnsSimpleWnd();

    // The keys of the type, after the keys it shares with buttons.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;

    // Selects tab nTab (0-based) as a click does, without asking the frame
    // first and without a press; nothing happens for the selected tab or an
    // index outside the row.
    void SelectTab(int nTab);

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

    // Fields, in declaration order.
    int m_nSelectedTab = 0;
    CStringArray m_notify;

protected:
    Look LookOf(int i, int hot) const override;

private:
    // Switches the window found for one name of wnd_notify to tab nTab.
    void SwitchNotified(CLumoIni* pIni, CLumoWnd* pWnd, int nTab);
    // Whether switching pWnd to group config nConfig would remove the
    // branch that holds this window.
    bool SwitchRemovesThis(CLumoWnd* pWnd, int nConfig) const;

    // The press went through (it was reported): its release is reported too.
    bool m_bPressTaken = false;
};
