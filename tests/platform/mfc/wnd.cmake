# The MFC window classes and control hosting on the headless display.
lumo_add_test(NAME platform_mfc_wnd_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ControlHostTest.cpp
  DEPS platform_mfc_wnd)
set_tests_properties(platform_mfc_wnd_tests PROPERTIES ENVIRONMENT "LUMO_BACKEND=headless")
