# CLumoIni: the typed reads of the window templates.
list(APPEND LUMO_MFC_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CLumoIni.cpp)
list(APPEND LUMO_MFC_DEPS ufs platform_mfc_core)
