# platform_mfc_wnd: windows, paint device contexts, the application object.
lumo_add_module(NAME platform_mfc_wnd
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CWinApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaintDC.cpp
  DEPS platform_mfc_gdi platform_mfc_core platform_controls platform_user platform_kernel)
# The program entry (main) in a library of its own, so that only programs
# link it and test executables keep their own main.
add_library(platform_mfc_main STATIC ${CMAKE_CURRENT_LIST_DIR}/AfxMain.cpp)
target_link_libraries(platform_mfc_main PUBLIC platform_mfc_wnd)
