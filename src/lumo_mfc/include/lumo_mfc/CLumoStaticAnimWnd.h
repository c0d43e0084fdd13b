// CLumoStaticAnimWnd (wnd_type "static_anim"): a picture that cycles through
// its faces on a window timer, one step every anim_latency milliseconds,
// from the creation of the window tree until its destruction. A window
// without faces stays blank and its ticks change nothing.
#pragma once

#include <lumo_mfc/CLumoStaticWnd.h>

class CLumoStaticAnimWnd : public CLumoStaticWnd {
    DECLARE_DYNAMIC(CLumoStaticAnimWnd)

public:
    CLumoStaticAnimWnd();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    void OnCreated() override;
    void OnTimerTick(DWORD dwTime) override;

    int m_nLatency = 0; // milliseconds between two faces
};
