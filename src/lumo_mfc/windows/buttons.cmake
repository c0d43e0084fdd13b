# Buttons, switches and tabs, with the hover protocol they share.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoHover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoButtonWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoButtonsWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSwitchWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoCheckboxFrameWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSheetBtnWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSheetBtnsWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoSheetBtnsSimpleWnd.cpp)
