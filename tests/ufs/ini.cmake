lumo_add_test(NAME ufs_ini_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IniTestFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UFSIniTest.cpp
  DEPS ufs)
