# The INI store (FileConfig) and the typed INI access (UFSIni).
list(APPEND UFS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FileConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileConfigTextFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniPlainFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSIni.cpp)
list(APPEND UFS_DEPS platform_kernel base wx::base)
