# lumo_static_package(<target> <pkg-config module>...)
# An imported target for outside libraries that links their static archives:
# the modules' own and the private libraries they need (pkg-config --static),
# each found as lib<name>.a. The parts of the C library (m, pthread, dl, rt)
# stay as they are. When an archive is missing, the shared libraries are
# linked instead, with a warning: the programs then need them on the machine
# they run on, and mkpackage says so when it packs them.
function(lumo_static_package target)
  string(MAKE_C_IDENTIFIER "LUMO_PKG_${target}" prefix)
  pkg_check_modules(${prefix} REQUIRED QUIET ${ARGN})
  set(archives)
  set(missing)
  foreach(name IN LISTS ${prefix}_STATIC_LIBRARIES)
    if(name MATCHES "^(c|m|pthread|dl|rt)$")
      list(APPEND archives ${name})
      continue()
    endif()
    find_library(LUMO_ARCHIVE_${name} NAMES lib${name}.a HINTS ${${prefix}_STATIC_LIBRARY_DIRS})
    if(LUMO_ARCHIVE_${name})
      list(APPEND archives ${LUMO_ARCHIVE_${name}})
    else()
      list(APPEND missing ${name})
    endif()
  endforeach()

  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(missing)
    message(WARNING "${ARGN}: no static archive of ${missing}; the programs link the shared libraries "
                    "and need them where they run")
    set_target_properties(${target} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${${prefix}_INCLUDE_DIRS}"
      INTERFACE_COMPILE_OPTIONS "${${prefix}_CFLAGS_OTHER}"
      INTERFACE_LINK_LIBRARIES "${${prefix}_LINK_LIBRARIES}")
  else()
    set_target_properties(${target} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${${prefix}_STATIC_INCLUDE_DIRS}"
      INTERFACE_COMPILE_OPTIONS "${${prefix}_STATIC_CFLAGS_OTHER}"
      INTERFACE_LINK_LIBRARIES "${archives}")
  endif()
endfunction()
