# The machine tool, run as a program against a machine with a small probe
# program, shortcuts to it and uninstall entries that start it.
add_executable(machine_probe ${CMAKE_CURRENT_LIST_DIR}/machine/MachineProbe.cpp)
target_link_libraries(machine_probe PRIVATE platform_kernel)

lumo_add_test(NAME machine_tool_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/machine/MachineToolTest.cpp
  DEPS it platform_registry platform_shell platform_kernel)
target_compile_definitions(machine_tool_test PRIVATE
  MACHINE_PATH="$<TARGET_FILE:machine>"
  PROBE_PATH="$<TARGET_FILE:machine_probe>")
add_dependencies(machine_tool_test machine machine_probe)
