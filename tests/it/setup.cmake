# Setup description, registry entries and shell shortcuts.
lumo_add_test(NAME it_setup_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetupDescriptionTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RegistryEntriesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ShellToolTest.cpp
  DEPS it base ufs platform_registry platform_shell platform_kernel)
