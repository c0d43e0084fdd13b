// The setup program's one application object; the framework's entry point
// (platform_mfc_main) runs its start-up, message loop and shut-down.
#include <ins/INSSaverApp.h>

INSSaverApp theApp;
