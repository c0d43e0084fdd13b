# Third-party libraries, all from Debian's packages (scripts/setup-deps).
# Every library that Debian ships as a static archive is linked from that
# archive, and wxWidgets' base library is built static from Debian's source
# package, so that the programs need only the C library on the machine they
# run on (docs/portability.md). Xlib is loaded at run time
# (src/platform/xlib) and linked by nothing but test programs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
include(LumoStaticPackages)

# The names that the modules link: ZLIB::ZLIB and PkgConfig::<NAME> are
# what find_package(ZLIB) and pkg_check_modules would have made.
lumo_static_package(ZLIB::ZLIB zlib)
lumo_static_package(PkgConfig::MINIZIP minizip)
lumo_static_package(PkgConfig::LIBDEFLATE libdeflate)
# nettle, for the package's SHA-256 digests.
lumo_static_package(PkgConfig::NETTLE nettle)
# FreeType, fontconfig (with expat) and libpng, for the drawing module.
lumo_static_package(PkgConfig::GDI_LIBS freetype2 fontconfig libpng)

# litehtml, for the web browser control: its static archive with gumbo's,
# which the archive needs and its package does not link.
find_package(litehtml CONFIG REQUIRED)
find_library(LUMO_ARCHIVE_gumbo NAMES libgumbo.a)
add_library(Lumo::litehtml INTERFACE IMPORTED GLOBAL)
if(TARGET litehtml-static AND LUMO_ARCHIVE_gumbo)
  target_link_libraries(Lumo::litehtml INTERFACE litehtml-static ${LUMO_ARCHIVE_gumbo})
else()
  message(WARNING "litehtml: no static archives of litehtml and gumbo; the programs link the shared "
                  "libraries and need them where they run")
  target_link_libraries(Lumo::litehtml INTERFACE litehtml)
endif()

include(LumoWx)

if(LUMO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
