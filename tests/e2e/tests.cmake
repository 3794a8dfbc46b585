# End-to-end: the real program, headless, driven by a script on a fresh data folder.
if(TARGET brivolan)
  set(RUN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/run-script.sh)
  add_test(NAME e2e.demo COMMAND ${RUN_SCRIPT} $<TARGET_FILE:brivolan> ${CMAKE_CURRENT_LIST_DIR}/demo.script)
  set_tests_properties(e2e.demo PROPERTIES ENVIRONMENT "BRIVOLAN_OPTIONS=--demo")
  # The failing tap answers with an error and ends the run with status 1.
  add_test(NAME e2e.script-error-stops-the-run
    COMMAND ${RUN_SCRIPT} $<TARGET_FILE:brivolan> ${CMAKE_CURRENT_LIST_DIR}/stops-on-error.script 1
            "error: no active button with text \"no-such-button\"")
endif()

# The board: a whole level of the sample content played word set by word set through dump and
# tap, from a fresh data folder, then the save file checked with brivolan-save.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.board-plays-a-level
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play_level.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content 0 0)
  add_test(NAME e2e.board-plays-a-level-in-russian
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play_level.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content 1 2)
endif()

# The menus: language, start screen, level selection, one word set, back, another language.
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.menus-flow
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/menus_flow.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content)
endif()

# The shipped content: the first word set of every level, in every language, can be played.
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.first-word-set-of-every-level
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play_first_sets.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content)
endif()

# Two games on one data folder: the second refuses and writes nothing.
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.second-game-on-one-folder-refuses
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/second_instance.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content)
  set_tests_properties(e2e.second-game-on-one-folder-refuses PROPERTIES TIMEOUT 120)
endif()

# The geometry column of dump: rectangles, and controls covered by a window or clipped by the
# grid's viewport.
if(TARGET brivolan AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.dump-geometry
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/dump_geometry.py $<TARGET_FILE:brivolan>
            ${CMAKE_SOURCE_DIR}/content)
endif()

# The progress windows as drawn: the export window with its code, the import confirmation
# (pictures kept in the build folder's progress-dialogs/ to be looked at).
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.progress-dialogs
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/progress_dialogs.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content
            ${CMAKE_CURRENT_BINARY_DIR}/progress-dialogs)
endif()

# SIGTERM and SIGINT end a script waiting for input, a script in a long wait and an idle window
# (on a virtual display of its own, when Xvfb is there) within seconds, the save file intact.
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.signals-end-the-run
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/stop_signals.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save>)
  # The X and GL client libraries of the window keep a few allocations to the end.
  set_tests_properties(e2e.signals-end-the-run PROPERTIES TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# Without a display the game says so, points to --headless and exits with 1 at once.
if(TARGET brivolan AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.no-display-exits-with-a-message
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/no_display.py $<TARGET_FILE:brivolan>)
  set_tests_properties(e2e.no-display-exits-with-a-message PROPERTIES TIMEOUT 120)
endif()

# The board's answer to every action, checked on the screen state at virtual times, and no text
# character standing in for an icon (pictures of each moment in the build folder's feedback/).
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.feedback
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/feedback.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content ${CMAKE_CURRENT_BINARY_DIR}/feedback)
endif()

# The credits: reached from the start screen in every language, listing every credited asset.
if(TARGET brivolan AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.credits-screen
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/credits_screen.py $<TARGET_FILE:brivolan>
            ${CMAKE_SOURCE_DIR}/content)
endif()
