# Text labels and animations.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoStaticTextWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoStaticAnimWnd.cpp)
