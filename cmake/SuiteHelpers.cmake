# suite_library(NAME SOURCES ... [LIBS ...] [MOC])
# A static library of one folder; its headers are reached from the repository root. MOC marks a
# library with Qt objects (Q_OBJECT) of its own.
function(suite_library name)
  cmake_parse_arguments(ARG "MOC" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# suite_test(NAME SOURCES ... [LIBS ...] [XVFB [QUIET_MACHINE]] [MOC])
# A GoogleTest executable whose cases CTest lists one by one. Tests run on Qt's offscreen
# platform; XVFB marks the few that drive the real web engine and need an X server (each case
# runs on a server of its own).
function(suite_test name)
  cmake_parse_arguments(ARG "XVFB;QUIET_MACHINE;MOC" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${name} PRIVATE test_support ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_XVFB)
    # Each case gets an X server of its own: windows of parallel cases never meet.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "bash;${PROJECT_SOURCE_DIR}/scripts/own-display.sh")
    # QUIET_MACHINE cases judge what shows on the screen frame by frame: each takes four of
    # CTest's slots, so that fewer engines draw beside it.
    # Their label "xvfb-quiet" (which `-L xvfb` and `-L quiet` both match: a discovered test
    # takes one label here) lets a run that gives the outside tests a CTest of their own
    # (scripts/test-all.sh) run them before that lane starts.
    set(processors 1)
    set(labels "xvfb")
    if(ARG_QUIET_MACHINE)
      set(processors 4)
      set(labels "xvfb-quiet")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${labels}" ENVIRONMENT "SUITE_TEST_PLATFORM=xcb" TIMEOUT 300
                 PROCESSORS ${processors})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
  endif()
endfunction()
