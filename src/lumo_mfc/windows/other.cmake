# The popup menu, the html window that hosts the web browser control, and
# the window the engine leaves to another renderer.
list(APPEND LUMO_MFC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CLumoPopupMenuWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoHtmlWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLumoDirect3DWnd.cpp)
