# Package trailer and archives inside an executable.

# The trailer layout alone, header only, for the Linux package tools that
# take host paths and do not link the file layer.
add_library(it_layout INTERFACE)
target_include_directories(it_layout INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include
                                               ${CMAKE_SOURCE_DIR}/src/platform/kernel/include)

# The rules an entry must meet for the extraction, without the platform, so
# that the package tools check what the programs will do.
add_library(it_rules STATIC ${CMAKE_CURRENT_LIST_DIR}/ITEntryRules.cpp)
target_include_directories(it_rules PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)

# The package's digests (SHA-256 from nettle), header and code usable by the
# package tools as by the programs.
add_library(it_digest STATIC ${CMAKE_CURRENT_LIST_DIR}/ITPackageDigest.cpp)
target_include_directories(it_digest PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(it_digest PRIVATE PkgConfig::NETTLE)
target_compile_features(it_digest PUBLIC cxx_std_20)

# Entries are inflated whole, in one call each, with libdeflate (its
# one-shot inflate and CRC are about twice as fast as zlib's streaming ones);
# minizip reads the archive's structure. Both are found in
# cmake/LumoDependencies.cmake. Large archives are inflated on several
# threads.
list(APPEND IT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ArchiveEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ITArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ITEndBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParallelExtraction.cpp)
list(APPEND IT_DEPS it_rules it_digest platform_kernel base ufs PkgConfig::MINIZIP PkgConfig::LIBDEFLATE ZLIB::ZLIB
     Threads::Threads)
