# The file layer: raw, plain and coded files, UFSFile with its variants, and
# the folder helpers; its diagnostics go to the base library's log.
list(APPEND UFS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiagnosticLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSFileB.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSFileB1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSFileB2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSFileCoded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSFileID.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UFSRawFile.cpp
)
list(APPEND UFS_DEPS base platform_kernel wx::base)
