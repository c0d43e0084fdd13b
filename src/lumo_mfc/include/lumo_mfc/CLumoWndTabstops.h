// CLumoWndTabstops: the tab stops of a window tree (windows with
// wnd_tabstop), in template order, parents before their children. Not
// owning; built on demand and discarded after use.
#pragma once

#include <mfc/afx.h>

class CLumoWnd;
class CWnd;

class CLumoWndTabstops : public CPtrArray {
public:
    // Appends the tab stops of the root's tree.
    void Init(CLumoWnd* pRoot);
    // The stop after pCurrent (the first after the last, and the first when
    // pCurrent is none of them); null when there is no stop.
    CLumoWnd* Next(CWnd* pCurrent);
};
