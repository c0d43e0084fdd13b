# wxWidgets: the base library only (no GUI part is ever linked), as the
# target wx::base.
#
# It is built once as a static library from Debian's source package of the
# installed version (build-static-wx.sh) into LUMO_CACHE_DIR, which outlives
# the build folders, so every later configuration reuses it. When that
# cannot be done (no Debian mirror reachable, no dpkg-source), or with
# LUMO_STATIC_WX off, Debian's shared library is used with a warning: the
# programs then need libwx_baseu-3.2.so.0 where they run.
option(LUMO_STATIC_WX "Build wxWidgets' base library static from Debian's source package" ON)

string(FIND "${CMAKE_BINARY_DIR}/" "${CMAKE_SOURCE_DIR}/build/" _lumo_in_build)
if(_lumo_in_build EQUAL 0)
  set(_lumo_cache_default "${CMAKE_SOURCE_DIR}/build/cache")
else()
  set(_lumo_cache_default "${CMAKE_BINARY_DIR}/cache")
endif()
set(LUMO_CACHE_DIR "${_lumo_cache_default}" CACHE PATH
    "Folder for what several build folders share and keep: the static wxWidgets base library")

# The Debian package whose library the shared fallback links, and its source.
set(LUMO_WX_PACKAGE libwxbase3.2-1)

set(LUMO_WX_KIND shared)
if(LUMO_STATIC_WX)
  execute_process(
    COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${LUMO_WX_PACKAGE}
    OUTPUT_VARIABLE _wx_source RESULT_VARIABLE _wx_rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(_wx_rc EQUAL 0 AND _wx_source MATCHES "^([^ ]+) ([^ ]+)$")
    set(_wx_source_package ${CMAKE_MATCH_1})
    set(_wx_version ${CMAKE_MATCH_2})
    # The folder names the version and the recipe, so a changed recipe
    # builds afresh.
    file(SHA1 ${CMAKE_CURRENT_LIST_DIR}/build-static-wx.sh _wx_recipe)
    string(SUBSTRING ${_wx_recipe} 0 8 _wx_recipe)
    set(_wx_prefix "${LUMO_CACHE_DIR}/wx-${_wx_version}-${_wx_recipe}")
    if(NOT EXISTS "${_wx_prefix}/.complete")
      message(STATUS "wxWidgets: building the static base library from ${_wx_source_package} ${_wx_version} "
                     "into ${_wx_prefix} (once)")
    endif()
    execute_process(
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/build-static-wx.sh "${_wx_prefix}" ${_wx_source_package} ${_wx_version}
      RESULT_VARIABLE _wx_rc OUTPUT_VARIABLE _wx_out ERROR_VARIABLE _wx_err)
    if(_wx_rc EQUAL 0)
      set(LUMO_WX_KIND static)
      set(_wx_config "${_wx_prefix}/bin/wx-config")
    else()
      message(WARNING "wxWidgets: the static base library could not be built from ${_wx_source_package} "
                      "${_wx_version}:\n${_wx_err}\nUsing Debian's shared library instead: the programs "
                      "now need libwx_baseu-3.2.so.0 where they run, and mkpackage warns about it.")
    endif()
  else()
    message(WARNING "wxWidgets: ${LUMO_WX_PACKAGE} is not installed, so its source cannot be fetched; "
                    "using the wx-config on PATH")
  endif()
endif()
if(LUMO_WX_KIND STREQUAL shared)
  find_program(WX_CONFIG wx-config REQUIRED)
  set(_wx_config ${WX_CONFIG})
endif()

execute_process(COMMAND ${_wx_config} --cxxflags base OUTPUT_VARIABLE _wx_cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${_wx_config} --libs base OUTPUT_VARIABLE _wx_libs OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(_wx_cflags UNIX_COMMAND "${_wx_cflags}")
separate_arguments(_wx_libs UNIX_COMMAND "${_wx_libs}")
if(LUMO_WX_KIND STREQUAL static)
  # wx-config names the bundled libraries by -l and -L; link the archives by
  # path, and zlib and the threads library as the other modules do.
  set(_wx_archives)
  foreach(item IN LISTS _wx_libs)
    if(item MATCHES "\\.a$")
      list(APPEND _wx_archives ${item})
    elseif(item MATCHES "^-l(wx.*)$")
      list(APPEND _wx_archives "${_wx_prefix}/lib/lib${CMAKE_MATCH_1}.a")
    endif()
  endforeach()
  set(_wx_libs ${_wx_archives} ZLIB::ZLIB Threads::Threads m)
endif()
add_library(wxbase INTERFACE)
target_compile_options(wxbase INTERFACE ${_wx_cflags})
target_link_libraries(wxbase INTERFACE ${_wx_libs})
add_library(wx::base ALIAS wxbase)
message(STATUS "wxWidgets: ${LUMO_WX_KIND} base library (${_wx_config})")
