// CLumoStaticWnd (wnd_type "static"): a picture cut from the face bitmap,
// stretched over the window. It is the base class of every real window type
// and adds the placement fields and position keys all of them share.
// Dragging a static window moves the frame.
#pragma once

#include <lumo_mfc/CLumoWnd.h>

// Alignment codes of position mode.
#define LUMO_ALIGN_RIGHT 0
#define LUMO_ALIGN_LEFT 1
#define LUMO_ALIGN_CENTER 2
#define LUMO_ALIGN_TOP 3
#define LUMO_ALIGN_BOTTOM 4
#define LUMO_ALIGN_MID 5

class CLumoStaticWnd : public CLumoWnd {
    DECLARE_DYNAMIC(CLumoStaticWnd)

public:
    CLumoStaticWnd();

    // The position keys, after the common ones.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    BOOL CalcRect(const RECT& area) override;
    void OnPaint() override;

    // Edge mode (flag 0x10): left, top, right, bottom edge values.
    // Position mode: horizontal and vertical alignment, x and y offsets,
    // width and height (negative sizes are weights inside rows).
    int m_nLeftOrHAlign = 0;
    int m_nTopOrVAlign = 0;
    int m_nRightOrX = 0;
    int m_nBottomOrY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;

    bool IsEdgeMode() const { return (m_dwFlags & LUMO_WF_EDGES) != 0; }

protected:
    // The position keys (wnd_top / wnd_pos and the keys of the mode).
    BOOL ReadPositionKeys(CLumoIni* pIni, const char* name);
    // The static painting rule: the active face stretched over the window.
    void PaintStatic(CDC* pDC);
    // The same rule for any face of the window: its target, from the face's
    // target point, as large as the window; nothing for a null face.
    void PaintStretched(CDC* pDC, CLumoFace* pFace);
};
