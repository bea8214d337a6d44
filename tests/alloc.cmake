# Play allocates nothing per frame once set up: the main scene run with the
# global operator new counted (its own executable, so no other test is counted).
ball_test(alloc unit ballgame)
if(TARGET test_alloc)
  target_sources(test_alloc PRIVATE ${CMAKE_SOURCE_DIR}/bench/support/CountingAllocator.cpp)
  target_include_directories(test_alloc PRIVATE ${CMAKE_SOURCE_DIR}/bench)
endif()
