# cmake --install into a scratch prefix, then a package made and checked by
# the installed mkpackage and pkginfo from the installed starter, setup
# program and default skin (install/InstallTest.cmake).
add_test(NAME toolkit_install_test
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-test
          -P ${CMAKE_CURRENT_LIST_DIR}/install/InstallTest.cmake)
