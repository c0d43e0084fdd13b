# platform_mfc_core: CString and the collection classes.
lumo_add_module(NAME platform_mfc_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPtrList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fault.cpp
  DEPS platform_kernel)
