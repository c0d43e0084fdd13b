# The skinned message boxes.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoDialogWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoMessageBoxWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoAttentionBoxWnd.cpp)
