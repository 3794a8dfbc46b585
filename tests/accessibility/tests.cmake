# The contrast of every text as the SDL backend really draws it, on every screen and window, in
# every language, with each of the board's selection colours, in both palettes. Its own
# program: it draws with a backend, which the unit tests do not link.
if(TARGET brivolan_sdl)
  add_executable(contrast_check ${CMAKE_CURRENT_LIST_DIR}/contrast_check.cpp)
  target_link_libraries(contrast_check PRIVATE brivolan_game brivolan_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(contrast_check PRIVATE BRIVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(contrast_check DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()

# The switches through the real program, across runs.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(TARGET brivolan AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.accessibility-options
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/options_e2e.py $<TARGET_FILE:brivolan>
            ${CMAKE_SOURCE_DIR}/content)
endif()
