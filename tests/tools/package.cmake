# mkpackage and pkginfo, run as programs; packages the tools would not make
# are built with the archive tests' ZIP fixture.
lumo_add_test(NAME package_tools_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackageToolsTest.cpp
              DEPS it_layout PkgConfig::MINIZIP ZLIB::ZLIB)
target_include_directories(package_tools_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/it)
target_compile_definitions(package_tools_test PRIVATE MKPACKAGE_PATH="$<TARGET_FILE:mkpackage>"
                                                      PKGINFO_PATH="$<TARGET_FILE:pkginfo>"
                                                      STARTER_PATH="$<TARGET_FILE:starter>")
add_dependencies(package_tools_test mkpackage pkginfo starter)
