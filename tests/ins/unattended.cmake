# The setup program unattended: started directly with LUMO_SETUP_SILENT=1
# on packages built by the test, on the headless display; the failures that
# need private mounts skip without unshare.
lumo_add_test(NAME ins_unattended_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UnattendedRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnattendedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransactionTest.cpp
  DEPS ins_e2e_support ins it ufs lumo_test_machine PkgConfig::MINIZIP ZLIB::ZLIB)
target_include_directories(ins_unattended_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_dependencies(ins_unattended_test demo_package)
target_compile_definitions(ins_unattended_test PRIVATE MACHINE_TOOL_PATH="$<TARGET_FILE:machine>")
add_dependencies(ins_unattended_test machine)
