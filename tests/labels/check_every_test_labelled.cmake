# Every test of the build carries one of the labels the test presets select by, so that
# none falls outside all of them. Run with -DBUILD_DIR=<the build folder>.
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} -N -LE "^(unit|display|wayland|wine)$"
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests:\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" unlabelled "${listing}")
if(unlabelled)
  list(JOIN unlabelled "\n  " unlabelled)
  message(FATAL_ERROR "Tests labelled neither unit, display, wayland nor wine:\n  ${unlabelled}")
endif()
