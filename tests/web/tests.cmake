# The browser test: builds the web version, serves it on 127.0.0.1 and plays level 1's first
# word set in a phone-sized headless Chromium, then uses the site as an installed app (offline,
# a new version, loading, storage, back: tests/web/run.sh). Skipped, with the reason,
# where emscripten, chromium, node or npm is missing. The web build does not depend on this
# build's options, so it runs once: not again in the sanitizer build.
if(NOT BRIVOLAN_SANITIZE)
  add_test(NAME web.play-first-word-set COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh)
  set_tests_properties(web.play-first-word-set PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 RUN_SERIAL TRUE)

  # The web build's font cutting and serving (Python): Debian's interpreter, which has the
  # font tools of scripts/deps/web.txt, where it is there.
  find_program(BRIVOLAN_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT BRIVOLAN_SYSTEM_PYTHON)
    find_program(BRIVOLAN_SYSTEM_PYTHON python3)
  endif()
  if(BRIVOLAN_SYSTEM_PYTHON)
    add_test(NAME web.font-subsets
             COMMAND ${BRIVOLAN_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/font_coverage_test.py)
    set_tests_properties(web.font-subsets PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    add_test(NAME web.site-serving
             COMMAND ${BRIVOLAN_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/site_server_test.py)
    set_tests_properties(web.site-serving PROPERTIES TIMEOUT 120)
  endif()
endif()
