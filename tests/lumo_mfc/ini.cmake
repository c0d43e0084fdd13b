lumo_add_test(NAME lumo_mfc_ini_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CLumoIniTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/ufs/IniTestFiles.cpp
  DEPS lumo_mfc)
target_include_directories(lumo_mfc_ini_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/ufs)
