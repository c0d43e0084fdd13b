// CLumoSliderFrameWnd (wnd_type "slider_frame"): the group that holds a
// slider and its end pieces. It has no keys of its own; a scroll frame
// finds the slider as the group's second child.
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoSliderFrameWnd : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoSliderFrameWnd)

public:
    CLumoSliderFrameWnd();
};
