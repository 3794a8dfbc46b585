# The browser test: builds the web version, serves it on 127.0.0.1 and plays level 1's first
# word set in a phone-sized headless Chromium (tests/web/run.sh). Skipped, with the reason,
# where emscripten, chromium, node or npm is missing. The web build does not depend on this
# build's options, so it runs once: not again in the sanitizer build.
if(NOT BRIVOLAN_SANITIZE)
  add_test(NAME web.play-first-word-set COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh)
  set_tests_properties(web.play-first-word-set PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 RUN_SERIAL TRUE)
endif()
