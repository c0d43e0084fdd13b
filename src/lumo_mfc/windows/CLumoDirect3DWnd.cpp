/*
 * Leaves painting to CWnd and reports the background as already erased, so Windows does not fill
 * it before a paint.
 */
#include <lumo_mfc/CLumoDirect3DWnd.h>

IMPLEMENT_DYNAMIC(CLumoDirect3DWnd, CLumoStaticWnd)

CLumoDirect3DWnd::CLumoDirect3DWnd() = default;

void CLumoDirect3DWnd::OnPaint() { CWnd::OnPaint(); }

BOOL CLumoDirect3DWnd::OnEraseBkgnd(CDC*) { return TRUE; }
