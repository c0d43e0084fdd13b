# Control windows and edit fields.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoCtrlWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoEditWnd.cpp)
