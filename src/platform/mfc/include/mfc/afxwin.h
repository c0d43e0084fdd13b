// The MFC window classes, with the core and drawing classes: what a
// program's window code includes.
#pragma once

#include <mfc/afx.h>
#include <mfc/afxgdi.h>

#include <mfc/AfxMessageBox.h>
#include <mfc/CClientDC.h>
#include <mfc/CObject.h>
#include <mfc/CPaintDC.h>
#include <mfc/CScrollBar.h>
#include <mfc/CWinApp.h>
#include <mfc/CWindowDC.h>
#include <mfc/CWnd.h>
