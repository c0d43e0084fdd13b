// CLumoRowOfWnds (wnd_type "row_of_wnds"): one template duplicated side by
// side with consecutive idents, each copy showing the next picture of a
// strip of the face bitmap (its first face shifted by row_face_shift).
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoRowOfWnds : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoRowOfWnds)

public:
    CLumoRowOfWnds();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    BOOL Reposition(const RECT& area) override;

    int m_nCollDistance = 0;
};
