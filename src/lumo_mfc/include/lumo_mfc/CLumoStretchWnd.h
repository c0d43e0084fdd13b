// CLumoStretchWnd (wnd_type "stretch"): a static window placed by edges by default (it fills its parent when it has no position keys).
#pragma once

#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoStretchWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoStretchWnd)

public:
    CLumoStretchWnd();
};
