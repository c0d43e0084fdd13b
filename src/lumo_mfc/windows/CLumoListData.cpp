/*
 * Gives the list data base class its out-of-line destructor.
 */
#include <lumo_mfc/CLumoListData.h>

CLumoListData::~CLumoListData() = default;
