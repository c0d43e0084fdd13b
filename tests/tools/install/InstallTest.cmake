# The installed toolkit at work: cmake -DBUILD_DIR=... -DWORK_DIR=... -P
# InstallTest.cmake. Fails with a message naming what is wrong.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

# Every tool has its man page.
file(GLOB tools RELATIVE ${prefix}/bin ${prefix}/bin/*)
if(NOT tools)
  message(FATAL_ERROR "no tools in ${prefix}/bin")
endif()
foreach(tool IN LISTS tools)
  if(NOT EXISTS ${prefix}/share/man/man1/${tool}.1)
    message(FATAL_ERROR "no man page for ${tool}")
  endif()
endforeach()

# A package of the installed programs and skin.
set(libexec ${prefix}/libexec/lumo-toolkit)
file(MAKE_DIRECTORY ${WORK_DIR}/setup ${WORK_DIR}/product)
file(COPY_FILE ${libexec}/setup ${WORK_DIR}/setup/setup.exe)
file(WRITE ${WORK_DIR}/setup/setup.ini "[PROGRAM]\nName=Aurora\n")
file(COPY ${prefix}/share/lumo-toolkit/skins/default/ DESTINATION ${WORK_DIR}/setup/data)
file(WRITE ${WORK_DIR}/product/Aurora.scr "a screen saver")
execute_process(COMMAND ${prefix}/bin/mkpackage --starter ${libexec}/starter --setup ${WORK_DIR}/setup
                        --product ${WORK_DIR}/product --output ${WORK_DIR}/package.exe
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed mkpackage failed: ${err}")
endif()
execute_process(COMMAND ${prefix}/bin/pkginfo ${WORK_DIR}/package.exe
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "data/face\\.bmp" OR NOT out MATCHES "Aurora\\.scr" OR NOT out MATCHES "package OK")
  message(FATAL_ERROR "the installed pkginfo did not check the package (exit ${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
