// INSSaverApp: the application object of the screen saver's setup program,
// whose main window is the installer window INSSaverFrameWnd.
#pragma once

#include <ins/INSInstallerApp.h>

class INSSaverApp : public INSInstallerApp {
public:
    INSSaverApp();
};
