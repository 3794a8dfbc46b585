# The SDL backend's pictures, drawn headless and read back. Its own program: the unit tests
# link no backend.
if(TARGET brivolan_sdl)
  add_executable(sdl_render_check ${CMAKE_CURRENT_LIST_DIR}/sdl_render_check.cpp)
  target_link_libraries(sdl_render_check PRIVATE brivolan_game brivolan_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(sdl_render_check PRIVATE
    BRIVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRIVOLAN_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")
  gtest_discover_tests(sdl_render_check DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()

# Every screen and window laid out with the real fonts, in every language and phone shape.
if(TARGET brivolan_sdl)
  add_executable(layout_check ${CMAKE_CURRENT_LIST_DIR}/layout_check.cpp)
  target_link_libraries(layout_check PRIVATE brivolan_game brivolan_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(layout_check PRIVATE BRIVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(layout_check DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()

# The window itself, on a virtual X display when one can be started (xvfb-run, from xvfb).
find_program(XVFB_RUN xvfb-run)
if(TARGET sdl_render_check AND XVFB_RUN)
  add_test(NAME SdlWindow.UnderXvfb
    COMMAND ${XVFB_RUN} -a $<TARGET_FILE:sdl_render_check> --gtest_filter=SdlWindow.*)
  # The X and GL client libraries keep a few allocations to the end; they are not ours.
  set_tests_properties(SdlWindow.UnderXvfb PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
