// CLumoScrollState: the scroll state record that coupled windows exchange
// through OnLinkedChange: a list tells its sliders how far it is scrolled,
// a slider tells its list where the user dragged it. All values in pixels.
#pragma once

// Kinds of a record.
#define LUMO_SCROLL_VERTICAL 0
#define LUMO_SCROLL_HORIZONTAL 1

struct CLumoScrollState {
    int nKind = LUMO_SCROLL_VERTICAL;
    int nTotal = 0;
    int nVisible = 0;
    int nPosition = 0;
    int nLineStep = 0;
    int nPageStep = 0;
};
