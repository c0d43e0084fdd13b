# The addresses of setup.ini's SUPPORT group: their defaults, and the
# installer window reading them with the setup description.
lumo_add_test(NAME ins_settings_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
  DEPS ins)
target_compile_definitions(ins_settings_test PRIVATE DEMO_SETUP_INI="${PROJECT_SOURCE_DIR}/demo/setup.ini")
set_tests_properties(ins_settings_test PROPERTIES ENVIRONMENT "LUMO_BACKEND=headless")
