// CLumoDialogWnd: a frame run modally, built from its own skin file. It
// reacts to the standard button idents of a box template: 10 minimises,
// 12 (close), 13 (Ok) and 14 (cancel) close the box.
#pragma once

#include <lumo_mfc/CLumoFrameWnd.h>

// The idents with a fixed meaning in a box template.
#define LUMO_ID_BOX_MINIMIZE 10
#define LUMO_ID_BOX_CLOSE 12
#define LUMO_ID_BOX_OK 13
#define LUMO_ID_BOX_CANCEL 14
#define LUMO_ID_BOX_MESSAGE 20
#define LUMO_ID_BOX_LOG 21

class CLumoDialogWnd : public CLumoFrameWnd {
    DECLARE_DYNAMIC(CLumoDialogWnd)

public:
    CLumoDialogWnd();

    // Loads the skin file name + ".ini", shows the box and runs its modal
    // loop until its real window is destroyed. FALSE, with nothing shown,
    // when the skin cannot be loaded.
    BOOL DoModal(const char* name);

    BOOL DispatchChildMessage(UINT code, CLumoWnd* pSender, int a, int b, int c, BOOL bReset) override;
};
