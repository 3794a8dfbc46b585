# The SDL backend's pictures, drawn headless and read back. Its own program: the unit tests
# link no backend.
if(TARGET brivolan_sdl)
  add_executable(sdl_render_check ${CMAKE_CURRENT_LIST_DIR}/sdl_render_check.cpp)
  target_link_libraries(sdl_render_check PRIVATE brivolan_game brivolan_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(sdl_render_check PRIVATE
    BRIVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRIVOLAN_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")
  gtest_discover_tests(sdl_render_check DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
