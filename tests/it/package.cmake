# Package trailer and archives inside an executable.
lumo_add_test(NAME it_package_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArchiveTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EndBlockTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ParallelExtractionTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PackageDigestTest.cpp
  DEPS it PkgConfig::MINIZIP ZLIB::ZLIB)
