# What mkpackage and pkginfo say about the shared libraries that a package's
# programs need: small fixtures, a shared library and a program that needs it
# and looks for it in "lib" beside itself.
add_library(portability_fixture_lib SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/FixtureLibrary.cpp)
set_target_properties(portability_fixture_lib PROPERTIES OUTPUT_NAME lumofixture SOVERSION 1)
add_executable(portability_fixture_program ${CMAKE_CURRENT_LIST_DIR}/fixtures/FixtureProgram.cpp)
target_link_libraries(portability_fixture_program PRIVATE portability_fixture_lib)
set_target_properties(portability_fixture_program PROPERTIES BUILD_RPATH "\$ORIGIN/lib")
# The fixtures need exactly what their sources ask for, also in the
# sanitizer build, whose runtime libraries they would need otherwise.
foreach(_fixture portability_fixture_lib portability_fixture_program)
  target_compile_options(${_fixture} PRIVATE -fno-sanitize=all)
  target_link_options(${_fixture} PRIVATE -fno-sanitize=all)
endforeach()

lumo_add_test(NAME portability_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PortabilityTest.cpp DEPS package_portability)
target_compile_definitions(portability_test PRIVATE
  MKPACKAGE_PATH="$<TARGET_FILE:mkpackage>"
  PKGINFO_PATH="$<TARGET_FILE:pkginfo>"
  STARTER_PATH="$<TARGET_FILE:starter>"
  FIXTURE_STARTER="$<TARGET_FILE:package_fixture_starter>"
  FIXTURE_LIBRARY="$<TARGET_FILE:portability_fixture_lib>"
  FIXTURE_PROGRAM="$<TARGET_FILE:portability_fixture_program>"
  LUMO_WX_STATIC=$<STREQUAL:${LUMO_WX_KIND},static>
  LUMO_SANITIZED=$<BOOL:${LUMO_SANITIZE}>)
add_dependencies(portability_test mkpackage pkginfo starter package_fixture_starter portability_fixture_lib
                 portability_fixture_program)
