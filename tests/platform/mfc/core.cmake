lumo_add_test(NAME platform_mfc_core_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CollectionsTest.cpp
  DEPS platform_mfc_core)
