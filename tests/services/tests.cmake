# The services' overlays drawn headless with the SDL backend and read back. Its own program:
# the unit tests link no backend.
if(TARGET brivolan_sdl)
  add_executable(services_render_check ${CMAKE_CURRENT_LIST_DIR}/services_render_check.cpp)
  target_link_libraries(services_render_check PRIVATE brivolan_game brivolan_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(services_render_check PRIVATE BRIVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(services_render_check DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
