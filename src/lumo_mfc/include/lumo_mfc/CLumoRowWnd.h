// CLumoRowWnd (wnd_type "row"): a horizontal band of the frame, as high as
// its row height and as wide as the frame; its children flow as in a
// row_of_static_wnds. A stretchable row takes the frame's spare height
// (LayoutRows of the frame).
#pragma once

#include <lumo_mfc/CLumoRowOfStaticWnds.h>

class CLumoRowWnd : public CLumoRowOfStaticWnds {
    DECLARE_DYNAMIC(CLumoRowWnd)

public:
    CLumoRowWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    BOOL CalcRect(const RECT& area) override;

    BOOL m_bStretchable = FALSE;
    int m_nRowHeight = 0;
    int m_nMinStretchHeight = -1;
    int m_nNormalHeight = 0;
    int m_nMiniHeight = 0;
};
