# The skin engine core on the headless display.
lumo_add_test(NAME lumo_mfc_engine_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EngineTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourcesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaticTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SliderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Direct3DTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameReferenceTest.cpp
  DEPS lumo_mfc)
set_tests_properties(lumo_mfc_engine_test PROPERTIES
  ENVIRONMENT "LUMO_BACKEND=headless;LUMO_MSGBOX_ANSWER=ok")

find_package(X11 REQUIRED)
# The shipped skin on X11 under Xvfb with xdotool (skips when missing).
lumo_add_test(NAME lumo_mfc_engine_x11_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EngineTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/X11EndToEndTest.cpp
  DEPS lumo_mfc X11::X11)
set_tests_properties(lumo_mfc_engine_x11_test PROPERTIES ENVIRONMENT "LUMO_MSGBOX_ANSWER=ok")

# The shipped skin's fonts in a process of its own: fontconfig's
# configuration is chosen at the first font operation, here with no
# configuration file at all, as on the user's machine.
lumo_add_test(NAME lumo_mfc_fonts_without_config_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EngineTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontsWithoutConfigTest.cpp
  DEPS lumo_mfc)
set_tests_properties(lumo_mfc_fonts_without_config_test PROPERTIES
  ENVIRONMENT "LUMO_BACKEND=headless;LUMO_MSGBOX_ANSWER=ok;FONTCONFIG_FILE=${CMAKE_CURRENT_BINARY_DIR}/no-such-fonts.conf")

# Reference images live in the source tree; failed comparisons write the
# actual and diff images under the build folder. The frame screenshots use
# the built default skin, which carries the font files.
foreach(_engine_test lumo_mfc_engine_test lumo_mfc_engine_x11_test lumo_mfc_fonts_without_config_test)
  target_include_directories(${_engine_test} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${_engine_test} PRIVATE lumo_test_reference)
  target_compile_definitions(${_engine_test} PRIVATE
    LUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUMO_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    LUMO_SKIN_DEFAULT_DIR="${LUMO_SKIN_DEFAULT_DIR}")
  add_dependencies(${_engine_test} skin_default)
endforeach()
