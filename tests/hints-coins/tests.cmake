# The board headless: a small hint, a coin pack bought through the test store's dialog and a big
# hint, then the coins and hint lists in the save file checked with brivolan-save.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.shop-buys-hints-and-a-coin-pack
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/buy_hints_and_coins.py
            $<TARGET_FILE:brivolan> $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content)
endif()

# Hints that never cheat: the word spelled after a big hint is the word solved, and slices
# bought before leaving the board are not sold again; checked on screen and in the save file.
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.hints-never-cheat
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/fair_hints.py
            $<TARGET_FILE:brivolan> $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content)
endif()
