// CLumoCtrlWnd (wnd_type "win_ctrl"): a real child window of the frame that
// the engine does not paint. Painting, erasing and the mouse are left to the
// window's default processing (the mouse is not reported and never moves
// the frame); keys are reported to the frame after it, as every window's.
// It carries the font its window is given and the colours its frame answers
// the control's colour request with, and may show the standard scroll bars.
// The base class of the edit field.
#pragma once

#include <lumo_mfc/CLumoCtlColors.h>
#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoCtrlWnd : public CLumoStaticWnd, public CLumoCtlColors {
    DECLARE_DYNAMIC(CLumoCtrlWnd)

public:
    CLumoCtrlWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    // The real window with the class and styles handed in, then its font
    // and scroll bars.
    BOOL CreatePhysicalWindow(CWnd* pParent, const RECT& rect, BOOL bChild, const char* windowClass, DWORD dwStyle,
                              DWORD dwExStyle) override;

    int m_nCtlFont = -1; // font index, 0-based; -1 not set

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
};
