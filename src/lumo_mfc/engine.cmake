# The skin engine core: resources, face bitmap and faces, window templates
# and factory, layout, frame window, tab stops and static windows.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoFace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSkinResources.cpp
)
list(APPEND LUMO_MFC_DEPS base platform_mfc)
foreach(_engine_source
    CLumoWnd CLumoStaticWnd CLumoStretchWnd CLumoStretchGroupWnd CLumoStaticGroupWnd
    CLumoRowOfStaticWnds CLumoRowWnd CLumoRowOfWnds CLumoStaticTextWnd CLumoStaticAnimWnd
    CLumoWndTabstops CLumoTabstopWnd CLumoFrameWnd)
  list(APPEND LUMO_MFC_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_engine_source}.cpp)
endforeach()
