// The entry point of an MFC program: the application object's start-up,
// message loop and shut-down.
#include <mfc/CWinApp.h>

int main()
{
    return AfxWinMain();
}
