# The default and the gallery skin, skinart and skinview.
lumo_add_test(NAME skin_tools_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkinToolsTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/ufs/IniTestFiles.cpp
  DEPS skinlint ufs platform_gdi)
target_include_directories(skin_tools_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/ufs)
target_compile_definitions(skin_tools_test PRIVATE
  SKINART_PATH="$<TARGET_FILE:skinart>"
  SKINVIEW_PATH="$<TARGET_FILE:skinview>"
  SKIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}/skins/default"
  SKIN_DEFAULT_DIR="${LUMO_SKIN_DEFAULT_DIR}"
  SKIN_GALLERY_SOURCE_DIR="${PROJECT_SOURCE_DIR}/skins/gallery"
  SKIN_GALLERY_DIR="${LUMO_SKIN_GALLERY_DIR}")
add_dependencies(skin_tools_test skinart skinview skin_default skin_gallery)
