# List boxes, their header and frame, and the list data sources.
foreach(_list_source
    CLumoListData CLumoListDataLines CLumoListDataString CLumoListDataFile
    CLumoListWnd CLumoListBoxWnd CLumoListBoxStaticWnd CLumoListHeadWnd CLumoListFrameWnd)
  list(APPEND LUMO_MFC_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_list_source}.cpp)
endforeach()
