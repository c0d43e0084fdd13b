#include <lumo_mfc/CLumoStretchWnd.h>

IMPLEMENT_DYNAMIC(CLumoStretchWnd, CLumoStaticWnd)

CLumoStretchWnd::CLumoStretchWnd() { m_dwFlags |= LUMO_WF_EDGES; }
