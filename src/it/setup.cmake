# Setup description, registry entries and shell shortcuts.
list(APPEND IT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ITRegSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ITRegSetupInstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ITRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ITShellTool.cpp)
list(APPEND IT_DEPS base ufs platform_registry platform_shell platform_kernel)
