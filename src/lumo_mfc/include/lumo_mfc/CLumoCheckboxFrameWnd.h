// CLumoCheckboxFrameWnd (wnd_type "checkbox_frame"): a group that hands its
// wnd_ident and an initial state to its first child, a switch: the switch
// reports its clicks under the ident written in the checkbox frame's
// template and starts on (cbf_switch non-zero) or off. The frame itself
// then takes an automatic ident. It has no real window.
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoCheckboxFrameWnd : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoCheckboxFrameWnd)

public:
    CLumoCheckboxFrameWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
};
