# mkpackage and pkginfo, run as programs; packages the tools would not make
# are built with the archive tests' ZIP fixture. The starter of their
# packages is a small program that needs nothing beyond the user's machine,
# also in the sanitizer build, whose runtime libraries it would need
# otherwise.
add_executable(package_fixture_starter ${CMAKE_CURRENT_LIST_DIR}/fixtures/FixtureStarter.cpp)
target_compile_options(package_fixture_starter PRIVATE -fno-sanitize=all)
target_link_options(package_fixture_starter PRIVATE -fno-sanitize=all)

lumo_add_test(NAME package_tools_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackageToolsTest.cpp
              DEPS it_layout PkgConfig::MINIZIP ZLIB::ZLIB)
target_include_directories(package_tools_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/it)
target_compile_definitions(package_tools_test PRIVATE MKPACKAGE_PATH="$<TARGET_FILE:mkpackage>"
                                                      PKGINFO_PATH="$<TARGET_FILE:pkginfo>"
                                                      FIXTURE_STARTER="$<TARGET_FILE:package_fixture_starter>")
add_dependencies(package_tools_test mkpackage pkginfo package_fixture_starter)
