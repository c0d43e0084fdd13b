# platform_mfc_wnd: windows, paint device contexts, the application object,
# control hosting.
lumo_add_module(NAME platform_mfc_wnd
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AfxMessageBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CClientDC.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPaintDC.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CScrollBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlSite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWinApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWindowDC.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWnd.cpp
  DEPS platform_mfc_gdi platform_mfc_core platform_controls platform_user platform_kernel)
# The program entry (main) in a library of its own, so that only programs
# link it and test executables keep their own main.
add_library(platform_mfc_main STATIC ${CMAKE_CURRENT_LIST_DIR}/AfxMain.cpp)
target_link_libraries(platform_mfc_main PUBLIC platform_mfc_wnd)
