// CLumoButtonsWnd (wnd_type "buttons"): a row of push buttons drawn in one
// window (title-bar buttons, the Ok and Install buttons). The buttons lie
// side by side, one first-face width plus buttons_distance apart; their
// faces are stacked in the bitmap (off, pressed and over rows below each
// other, successive buttons to the right), and each may carry a caption
// (string i of wnd_title) in a column style. The window's state is its
// active face: 0 off, 1 pressed, 2 over, for the button under the last
// mouse point. With own messages on (LUMO_WF_OWNMESSAGES, the default) a
// button reports 513 and 514 under wnd_ident plus its index, otherwise the
// window reports under its ident.
#pragma once

#include <lumo_mfc/CLumoButtonWnd.h>
#include <lumo_mfc/CLumoHover.h>
#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoButtonsWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoButtonsWnd)

public:
    CLumoButtonsWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;

    // The index of the button under a point (client coordinates), or -1
    // when no button lies there (left of the first, right of the last).
    int ButtonAt(CPoint point) const;

    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

    // Fields, in declaration order.
    int m_nCount = -1;
    int m_nDistance = -1;
    SIZE m_faceDistance{0, 0};
    BOOL m_bOneFace = FALSE;
    BOOL m_bTextOnly = FALSE;
    // Caption column styles, 0-based; -1 for none (no captions).
    int m_nCollStyleActive = -1;
    int m_nCollStyleOff = -1;
    int m_nCollStyleOver = -1;
    // The last mouse point: the button under it is the hot button.
    CPoint m_ptMouse{0, 0};

protected:
    // The keys shared with the tab row, after the static keys.
    static const CLumoKeyTable kButtonRowKeys;

    // How button i is drawn: its face row (0, 1 or 2 steps down the
    // bitmap) and the column style of its caption.
    struct Look {
        int row;
        int style;
    };
    virtual Look LookOf(int i, int hot) const;

    // Reads the keys shared with the tab row (text_only only when asked);
    // raises Exception when the buttons would have no width.
    void ReadButtonKeys(const CLumoTemplate& t, bool bTextOnly);
    // Left button down and up on the row: the state and the reports.
    void PressButtonAt(UINT nFlags, CPoint point);
    void ReleaseButton(UINT nFlags, CPoint point);

private:
    // The width of one button: buttons_distance plus the first face's width.
    int Step() const;

    CLumoHover m_hover;
};
