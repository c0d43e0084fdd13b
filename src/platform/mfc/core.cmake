# platform_mfc_core: CString and the collection classes.
lumo_add_module(NAME platform_mfc_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPtrList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fault.cpp)
# The classes need only the shared Windows types of the kernel's headers.
if(TARGET platform_kernel)
  target_link_libraries(platform_mfc_core PUBLIC platform_kernel)
else()
  target_include_directories(platform_mfc_core PUBLIC ${PROJECT_SOURCE_DIR}/src/platform/kernel/include)
endif()
