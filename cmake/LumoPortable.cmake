# Programs that run on the user's machine (docs/portability.md).
#
# Every function and data object gets a section of its own, so that a
# program linked with --gc-sections keeps only what it reaches.
add_compile_options(-ffunction-sections -fdata-sections)

# lumo_portable_program(<target>)
# Makes a program need nothing on the user's machine but what that machine
# has (the C library; Xlib, which the platform loads itself): the C++ runtime
# and libgcc linked statically (the outside libraries are static archives
# already, see LumoDependencies.cmake), only the code it reaches kept, and a
# run path of its own folder, $ORIGIN, for a shared library that must travel
# with it. The run path is DT_RPATH rather than DT_RUNPATH: it also serves the
# libraries that such a library needs, and it is searched before
# LD_LIBRARY_PATH and the system's folders, so a library that travels with
# the program is never taken from the system instead.
# scripts/carry-libraries copies those libraries beside the program.
function(lumo_portable_program target)
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections -Wl,--as-needed
                                        -Wl,--disable-new-dtags)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "\$ORIGIN" INSTALL_RPATH "\$ORIGIN")
endfunction()
