# Sliders and the groups that hold and couple them.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSliderWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSliderFrameWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoScrollFrameWnd.cpp)
