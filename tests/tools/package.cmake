# mkpackage and pkginfo, run as programs.
lumo_add_test(NAME package_tools_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackageToolsTest.cpp DEPS it_layout)
target_compile_definitions(package_tools_test PRIVATE MKPACKAGE_PATH="$<TARGET_FILE:mkpackage>"
                                                      PKGINFO_PATH="$<TARGET_FILE:pkginfo>")
add_dependencies(package_tools_test mkpackage pkginfo)
