# The setup program end to end: the demo package's starter and the real
# setup program on a private X server, driven with xdotool; the box texts
# checked against the demo skin's boxes drawn in the test, the log lines,
# what the installation wrote and what the uninstaller leaves. Both suites
# skip when Xvfb or xdotool (the end-to-end suite also lnkinfo) is missing,
# and the failures that need private mounts skip without unshare.
find_package(X11 REQUIRED)
add_library(ins_e2e_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/XDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupRun.cpp)
target_link_libraries(ins_e2e_support PUBLIC lumo_mfc platform_controls X11::X11 GTest::gtest lumo_test_support)
target_compile_definitions(ins_e2e_support PRIVATE
  STARTER_PATH="$<TARGET_FILE:starter>"
  MKPACKAGE_PATH="$<TARGET_FILE:mkpackage>"
  DEMO_PACKAGE="${LUMO_DEMO_PACKAGE}"
  DEMO_SETUP_DIR="${LUMO_DEMO_SETUP_DIR}"
  DEMO_PRODUCT_DIR="${LUMO_DEMO_PRODUCT_DIR}"
  INS_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(ins_e2e_support starter mkpackage demo_package)

lumo_add_test(NAME ins_e2e_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SetupEndToEndTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SetupFailureTest.cpp
  DEPS ins_e2e_support it ufs lumo_test_machine
  LABELS x11)
target_compile_definitions(ins_e2e_test PRIVATE MACHINE_TOOL_PATH="$<TARGET_FILE:machine>")
add_dependencies(ins_e2e_test machine)
