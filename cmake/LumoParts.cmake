# Folders that several pieces of work share (a module whose sources come in
# groups, a test folder with several suites) keep one fragment per group:
# <folder>/<group>.cmake. This includes them in name order.
macro(lumo_include_parts)
  file(GLOB _lumo_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _lumo_parts)
  foreach(_part IN LISTS _lumo_parts)
    include(${_part})
  endforeach()
endmacro()

# Adds every direct subfolder that has a CMakeLists.txt (tools/, bench/).
macro(lumo_add_subfolders)
  file(GLOB _lumo_children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _lumo_children)
  foreach(_child IN LISTS _lumo_children)
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
