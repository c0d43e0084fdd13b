// CLumoScrollFrameWnd (wnd_type "scroll_frame"): the group that couples a
// scrolled window with a vertical and a horizontal slider. Its children
// have a fixed shape: the first child holds the scrolled window as its
// second child (a header over a list); the second child is the vertical
// box, the third (when there are exactly three) the horizontal box, else
// the second again; each box holds its slider as its second child. Each
// coupled slider and the scrolled window are linked to each other (m_linked),
// so that either side's scroll state records reach the other.
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoScrollFrameWnd : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoScrollFrameWnd)

public:
    CLumoScrollFrameWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    // Reads the keys and couples the sliders; a frame whose children do not
    // have the shape the coupling needs refuses its template.
    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;

    BOOL m_bVScroll = FALSE;
    BOOL m_bHScroll = FALSE;
};
