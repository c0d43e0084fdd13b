// CScrollBar's run-time class.
#include <mfc/CScrollBar.h>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
