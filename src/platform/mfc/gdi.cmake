# platform_mfc_gdi: the device context and drawing-object classes.
lumo_add_module(NAME platform_mfc_gdi
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CBitmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDC.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CGdiObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GdiObjectMap.cpp
  DEPS platform_gdi platform_mfc_core)
