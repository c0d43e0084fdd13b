/*
 * Gives the installer application its main window, an INSSaverFrameWnd.
 */
#include <ins/INSSaverApp.h>

#include <ins/INSSaverFrameWnd.h>

INSSaverApp::INSSaverApp() { m_pMainFrame = std::make_unique<INSSaverFrameWnd>(); }
