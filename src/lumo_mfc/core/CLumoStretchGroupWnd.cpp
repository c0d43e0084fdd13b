#include <lumo_mfc/CLumoStretchGroupWnd.h>

IMPLEMENT_DYNAMIC(CLumoStretchGroupWnd, CLumoStretchWnd)

// A group exists only to place its children: no real window, nothing drawn.
CLumoStretchGroupWnd::CLumoStretchGroupWnd() { m_dwFlags = (m_dwFlags & ~LUMO_WF_PHYSICAL) | LUMO_WF_EDGES; }
