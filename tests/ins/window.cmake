# The installer window's logic on the headless display: its idents, pages,
# boxes and the install procedure on small packages built by the test.
lumo_add_test(NAME ins_window_test
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/lumo_mfc/EngineTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstallerWindowTest.cpp
  DEPS ins lumo_test_reference PkgConfig::MINIZIP ZLIB::ZLIB)
set_tests_properties(ins_window_test PROPERTIES ENVIRONMENT "LUMO_BACKEND=headless;LUMO_MSGBOX_ANSWER=ok;LUMO_OPEN_COMMAND=true")
target_include_directories(ins_window_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(ins_window_test PRIVATE
  LUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  LUMO_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
  LUMO_SKIN_DEFAULT_DIR="${LUMO_SKIN_DEFAULT_DIR}")
add_dependencies(ins_window_test skin_default)
