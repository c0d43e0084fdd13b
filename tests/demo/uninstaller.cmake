# The uninstaller, run as a program on a machine set up as an installation
# leaves it.
lumo_add_test(NAME demo_uninstaller_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/UninstallerTest.cpp
  DEPS it ufs platform_registry platform_shell platform_kernel lumo_test_machine)
target_compile_definitions(demo_uninstaller_test PRIVATE
  DEMO_PRODUCT_DIR="${LUMO_DEMO_PRODUCT_DIR}"
  DEMO_SETUP_INI="${PROJECT_SOURCE_DIR}/demo/setup.ini")
add_dependencies(demo_uninstaller_test demo_product)
