# Third-party libraries, all from Debian's packages (scripts/setup-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

# wxWidgets: the base library only (no GUI part is ever linked).
find_program(WX_CONFIG wx-config REQUIRED)
execute_process(COMMAND ${WX_CONFIG} --cxxflags base OUTPUT_VARIABLE _wx_cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${WX_CONFIG} --libs base OUTPUT_VARIABLE _wx_libs OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(_wx_cflags UNIX_COMMAND "${_wx_cflags}")
separate_arguments(_wx_libs UNIX_COMMAND "${_wx_libs}")
add_library(wxbase INTERFACE)
target_compile_options(wxbase INTERFACE ${_wx_cflags})
target_link_libraries(wxbase INTERFACE ${_wx_libs})
add_library(wx::base ALIAS wxbase)

if(LUMO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
