#include <platform/controls.h>

#include "EditControl.h"
#include "MessageBoxDialog.h"
#include "ScrollBars.h"

#include <platform/report.h>

namespace platform {

void InitControls()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    controls::InstallScrollBars();
    controls::InstallMessageBoxPresenter();
    if (!controls::RegisterEditClass())
        platform::Report("controls", "the EDIT window class could not be registered");
}

} // namespace platform
