#include <lumo_mfc/CLumoStaticGroupWnd.h>

IMPLEMENT_DYNAMIC(CLumoStaticGroupWnd, CLumoStretchGroupWnd)

CLumoStaticGroupWnd::CLumoStaticGroupWnd() = default;
