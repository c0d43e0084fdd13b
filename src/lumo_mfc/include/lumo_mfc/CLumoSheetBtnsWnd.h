// CLumoSheetBtnsWnd (wnd_type "sheetbtns"): a strip of tab windows
// (sheetbtn children) with one of them selected. The strip lays its
// children side by side from its left edge, each as wide as its wnd_size
// and as high as the strip, wnd_btn_dist apart; wnd_btn_active (0-based)
// is the tab selected first. The strip has no real window.
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

// The states of a tab of a strip (its active face).
#define LUMO_TAB_SELECTED 0
#define LUMO_TAB_NORMAL 1
#define LUMO_TAB_OVER 2

class CLumoSheetBtnsWnd : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoSheetBtnsWnd)

public:
    CLumoSheetBtnsWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    BOOL RepositionChilds(const RECT& area) override;

    // Makes pTab, one of the strip's tabs, the selected one: the tab
    // selected before becomes normal; both repaint.
    void SelectTab(CLumoWnd* pTab);

    // Fields, in declaration order.
    int m_nBtnDist = 0;
    int m_nBtnActive = 0;
};
