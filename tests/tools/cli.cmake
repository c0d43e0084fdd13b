# What every tool's command line answers the same way: each tool run as a
# program with no argument, --help, --version, a missing file, a folder
# where a file goes (or a file where a folder goes) and an unknown option.
lumo_add_test(NAME tool_command_lines_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ToolCommandLinesTest.cpp)
target_compile_definitions(tool_command_lines_test PRIVATE
  PROJECT_VERSION_TEXT="${PROJECT_VERSION}"
  MKPACKAGE_PATH="$<TARGET_FILE:mkpackage>"
  PKGINFO_PATH="$<TARGET_FILE:pkginfo>"
  SKINVIEW_PATH="$<TARGET_FILE:skinview>"
  SKINART_PATH="$<TARGET_FILE:skinart>"
  GALLERY_PATH="$<TARGET_FILE:gallery>"
  MACHINE_PATH="$<TARGET_FILE:machine>"
  PLATFORM_SAMPLE_PATH="$<TARGET_FILE:platform-sample>")
add_dependencies(tool_command_lines_test mkpackage pkginfo skinview skinart gallery machine platform-sample)
