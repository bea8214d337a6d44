# One static library per folder of src/, so a subsystem and its tests build on
# their own; `ballgame` bundles them all for the executables.
#
# ball_subsystem(NAME DIR DEPS...) globs src/DIR/*.cpp (not subfolders) into ball_NAME.
function(ball_subsystem NAME DIR)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${DIR}/*.cpp)
  if(sources)
    add_library(ball_${NAME} STATIC ${sources})
    target_include_directories(ball_${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(ball_${NAME} PUBLIC ${ARGN})
  else()
    add_library(ball_${NAME} INTERFACE)
    target_include_directories(ball_${NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(ball_${NAME} INTERFACE ${ARGN})
  endif()
endfunction()

# ball_test(NAME LABEL LIBS...) builds tests/NAME/*.cpp into test_NAME and registers
# every GoogleTest case with CTest under LABEL.
function(ball_test NAME LABEL)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${NAME}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${NAME} ${sources})
  target_link_libraries(test_${NAME} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_${NAME} PRIVATE
    BALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BALL_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BALL_ASSET_DIR="${BALL_ASSET_DIR}")
  include(GoogleTest)
  gtest_discover_tests(test_${NAME} PROPERTIES LABELS ${LABEL} DISCOVERY_TIMEOUT 60)
  # The cases above run one per process; this runs them all in one, shuffled,
  # so a case that depends on what an earlier one left behind fails here.
  add_test(NAME test_${NAME}.whole_shuffled COMMAND test_${NAME} --gtest_shuffle --gtest_random_seed=2)
  set_tests_properties(test_${NAME}.whole_shuffled PROPERTIES LABELS ${LABEL})
endfunction()
