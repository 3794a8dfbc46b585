# Scripted tests of the authoring tool on the shipped content and on a broken fixture.
if(TARGET brivolan-author)
  # The sample content has two levels; raise this to 21 once the full content ships.
  set(BRIVOLAN_CONTENT_LEVELS 21 CACHE STRING "Levels the shipped content must hold")

  add_test(NAME author_check_shipped_content
    COMMAND brivolan-author check ${CMAKE_SOURCE_DIR}/content --levels ${BRIVOLAN_CONTENT_LEVELS})

  add_test(NAME author_check_broken_fixture
    COMMAND ${CMAKE_COMMAND}
      -DTOOL=$<TARGET_FILE:brivolan-author>
      -DCONTENT=${CMAKE_CURRENT_LIST_DIR}/fixtures/broken-content
      -P ${CMAKE_CURRENT_LIST_DIR}/check_fails.cmake)

  add_test(NAME author_build_matches_content
    COMMAND ${CMAKE_COMMAND}
      -DTOOL=$<TARGET_FILE:brivolan-author>
      -DSOURCES=${CMAKE_SOURCE_DIR}/content-src
      -DCONTENT=${CMAKE_SOURCE_DIR}/content
      -DOUT=${CMAKE_CURRENT_BINARY_DIR}/built-content
      -P ${CMAKE_CURRENT_LIST_DIR}/build_matches.cmake)
endif()

# The import tool's offline check of the committed content: photos against their crop boxes and
# the credits files against the tables they come from.
add_test(NAME content_import_verify COMMAND ${CMAKE_CURRENT_LIST_DIR}/content_import_verify.sh)
set_tests_properties(content_import_verify PROPERTIES SKIP_RETURN_CODE 77)
