// CLumoStaticGroupWnd (wnd_type "static_group"): the same container as stretch_group under a second name (the shipped skin uses it for invisible spacers).
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoStaticGroupWnd : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoStaticGroupWnd)

public:
    CLumoStaticGroupWnd();
};
