# The gallery program with the gallery skin, on X11 under Xvfb (skips when
# missing) and off screen.
lumo_add_test(NAME gallery_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GalleryTest.cpp
  DEPS platform_kernel
  LABELS x11)
target_compile_definitions(gallery_test PRIVATE
  GALLERY_PATH="$<TARGET_FILE:gallery>"
  SKIN_GALLERY_DIR="${LUMO_SKIN_GALLERY_DIR}")
add_dependencies(gallery_test gallery skin_gallery)
