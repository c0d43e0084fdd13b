# The screen saver: its command line, its windows on the headless display
# and its settings.
lumo_add_test(NAME demo_saver_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaverCommandLineTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SaverWindowTest.cpp
  DEPS aurora_saver_core it)
