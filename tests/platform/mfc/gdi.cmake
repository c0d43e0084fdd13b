lumo_add_test(NAME platform_mfc_gdi_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GdiClassesTest.cpp
  DEPS platform_mfc_gdi)
