// CLumoRowOfStaticWnds (wnd_type "row_of_static_wnds"): a container that,
// with wnd_auto_child_reposition set, flows its children in one direction
// (left to right, or top to bottom with coll_vertical): fixed sizes first,
// the space left over shared among negative sizes as weights.
#pragma once

#include <lumo_mfc/CLumoStretchGroupWnd.h>

class CLumoRowOfStaticWnds : public CLumoStretchGroupWnd {
    DECLARE_DYNAMIC(CLumoRowOfStaticWnds)

public:
    CLumoRowOfStaticWnds();

    // The keys of the type, after those of its base class.
    static const CLumoKeyTable kTemplateKeys;

    BOOL CreateFromTemplate(CLumoIni* pIni, const char* name) override;
    BOOL RepositionChilds(const RECT& area) override;

    int m_nCollDistance = 0;
    BOOL m_bCollVertical = FALSE;

protected:
    // The keys coll_distance and coll_vertical.
    void ReadRowKeys(CLumoIni* pIni, const char* name);
};
