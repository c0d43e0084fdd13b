# The engine core: INI access, paths, the face bitmap and faces, skin
# resources, the base window with its templates and key tables, the layout
# containers, the frame and tab stops.
foreach(_core_source
    CLumoIni CLumoPaths CPicture CLumoFace CLumoSkinResources
    CLumoTemplate CLumoWnd CLumoCursors
    CLumoStaticWnd CLumoStretchWnd CLumoStretchGroupWnd CLumoStaticGroupWnd
    CLumoRowOfStaticWnds CLumoRowWnd CLumoRowOfWnds
    CLumoWndTabstops CLumoTabstopWnd CLumoFrameWnd)
  list(APPEND LUMO_MFC_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_core_source}.cpp)
endforeach()
