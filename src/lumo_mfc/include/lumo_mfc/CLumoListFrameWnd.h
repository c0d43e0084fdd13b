// CLumoListFrameWnd (wnd_type "listbox_frame"): a group that stacks its
// first child, a listbox_head, lf_head_height pixels high over its second
// child, a list box, which fills the rest; the two are linked, so that the
// list draws in the header's columns and the header scrolls with the list.
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoListFrameWnd : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoListFrameWnd)

public:
    CLumoListFrameWnd();

    // The keys of the type, after those of its base classes.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
};
