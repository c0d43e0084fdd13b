# The file layer: variants and their stored form, failures, folder helpers.
lumo_add_test(NAME ufs_files_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UFSFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FoldersTest.cpp
  DEPS ufs base platform_kernel)
