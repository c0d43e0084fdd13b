#include <lumo_mfc/CLumoSliderFrameWnd.h>

IMPLEMENT_DYNAMIC(CLumoSliderFrameWnd, CLumoStretchGroupWnd)

CLumoSliderFrameWnd::CLumoSliderFrameWnd() = default;
