# platform-sample on X11 under Xvfb with xdotool (skips when missing).
lumo_add_test(NAME platform_sample_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlatformSampleTest.cpp
  LABELS x11)
target_compile_definitions(platform_sample_test PRIVATE PLATFORM_SAMPLE_PATH="$<TARGET_FILE:platform-sample>")
add_dependencies(platform_sample_test platform-sample)
