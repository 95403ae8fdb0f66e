# A short fuzz run in CI: scripts/fuzz builds the targets with clang in a folder of its own (this
# build's compiler is not involved) and runs each for 30 s, all five at once.
find_program(LOVELINES_CLANGXX clang++)
if(NOT LOVELINES_CLANGXX)
  message(STATUS "clang++ not found: the short fuzz run is not registered")
  return()
endif()
add_test(NAME fuzz.short_run COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz)
set_tests_properties(fuzz.short_run PROPERTIES
  ENVIRONMENT "FUZZ_SECONDS=30;FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz"
  LABELS fuzz PROCESSORS 5 TIMEOUT 1200)
