# What `cmake --install` puts under the prefix (GNU layout), and the Debian
# package of the toolkit that `cpack -G DEB` makes from it:
#
#   bin/                       the tools a person runs
#   libexec/lumo-toolkit/      the starter and the setup program, the two
#                              programs a package is made of (mkpackage)
#   share/lumo-toolkit/skins/  the default skin and the gallery skin
#   share/doc/lumo-toolkit/    the README and docs/
#   share/man/man1/            a man page per tool, made from its --help by
#                              help2man at build time
include(GNUInstallDirs)

set(LUMO_PACKAGE_NAME lumo-toolkit)
set(LUMO_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/${LUMO_PACKAGE_NAME})
set(LUMO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${LUMO_PACKAGE_NAME})
set(LUMO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${LUMO_PACKAGE_NAME})

# The tools with the one line of their man page's NAME section.
set(LUMO_INSTALLED_TOOLS
  "mkpackage|makes a self-extracting package from a starter, a setup folder and a product folder"
  "pkginfo|prints and verifies the package appended to a starter"
  "skinview|checks, pictures and shows a skin"
  "skinart|paints the skins' bitmaps from code"
  "gallery|shows the gallery skin, which uses every window type"
  "machine|starts programs and shortcuts of the emulated machine and uninstalls its products"
  "platform-sample|shows a window of the platform layer alone"
)

find_program(LUMO_HELP2MAN help2man)
if(NOT LUMO_HELP2MAN)
  message(WARNING "help2man is missing (scripts/setup-deps installs it): the tools get no man pages")
endif()

set(_man_pages)
foreach(_entry IN LISTS LUMO_INSTALLED_TOOLS)
  string(REPLACE "|" ";" _entry "${_entry}")
  list(GET _entry 0 _tool)
  list(GET _entry 1 _name)
  install(TARGETS ${_tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(LUMO_HELP2MAN)
    set(_page ${CMAKE_BINARY_DIR}/man/${_tool}.1)
    add_custom_command(OUTPUT ${_page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${LUMO_HELP2MAN} --no-info --section=1 "--name=${_name}"
              "--output=${_page}" "sh ${PROJECT_SOURCE_DIR}/cmake/man-page-help.sh $<TARGET_FILE:${_tool}>"
      DEPENDS ${_tool} ${PROJECT_SOURCE_DIR}/cmake/man-page-help.sh
      COMMENT "man page ${_tool}.1"
      VERBATIM)
    list(APPEND _man_pages ${_page})
  endif()
endforeach()
if(_man_pages)
  add_custom_target(man_pages ALL DEPENDS ${_man_pages})
  install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(TARGETS starter setup RUNTIME DESTINATION ${LUMO_INSTALL_LIBEXECDIR})
install(DIRECTORY ${LUMO_SKIN_DEFAULT_DIR} ${LUMO_SKIN_GALLERY_DIR}
        DESTINATION ${LUMO_INSTALL_DATADIR}/skins)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${LUMO_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${LUMO_INSTALL_DOCDIR}/docs)

# cpack -G DEB: the dependencies are the shared libraries the installed
# programs link, found by dpkg-shlibdeps, and the X libraries the platform
# layer opens when it shows windows on a display (libXext for shaped
# windows), which no link names.
set(CPACK_PACKAGE_NAME ${LUMO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tools to make, check and try skinned screen-saver installers")
set(CPACK_PACKAGE_CONTACT "Screen-saver installer developers <installer@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6")
set(CPACK_STRIP_FILES ON)
include(CPack)
