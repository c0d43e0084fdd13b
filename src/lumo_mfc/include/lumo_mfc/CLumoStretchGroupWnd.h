// CLumoStretchGroupWnd (wnd_type "stretch_group"): a container without a real window; each child is laid out in the group's rectangle.
#pragma once

#include <lumo_mfc/CLumoStretchWnd.h>

class CLumoStretchGroupWnd : public CLumoStretchWnd {
    DECLARE_DYNAMIC(CLumoStretchGroupWnd)

public:
    CLumoStretchGroupWnd();
};
