// CLumoSheetBtnWnd (wnd_type "sheetbtn"): one tab of a sheetbtns strip. Its
// state is its active face: 0 selected, 1 normal, 2 over (the mouse above a
// tab that is not selected). A click on a tab that is not selected selects
// it in its strip and reports 513 under the tab's ident; the release
// reports 514. A tab outside a strip selects nothing and reports its clicks
// like a button.
#pragma once

#include <lumo_mfc/CLumoHover.h>
#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoSheetBtnsWnd;

class CLumoSheetBtnWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoSheetBtnWnd)

public:
    CLumoSheetBtnWnd();

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;

    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

    // The strip the tab belongs to (not owned); null outside a strip.
    CLumoSheetBtnsWnd* m_pStrip = nullptr;

private:
    bool IsSelected() const;
    void Show(int nState);

    CLumoHover m_hover{false};
};
