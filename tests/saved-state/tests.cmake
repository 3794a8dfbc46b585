# Saved state: the Mono peer, the fuzz target over its committed corpus, and the kill test.
set(SAVE_TESTS ${CMAKE_CURRENT_LIST_DIR})

add_test(NAME saved_state_mono_peer
  COMMAND bash ${SAVE_TESTS}/peer/peer_test.sh $<TARGET_FILE:brivolan-save>
          ${SAVE_TESTS}/peer/Peer.cs ${CMAKE_CURRENT_BINARY_DIR}/saved-state-peer)
set_tests_properties(saved_state_mono_peer PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The fuzz target runs over the corpus with a plain driver here; with clang and
# -DBRIVOLAN_FUZZ=ON it is also built as a libFuzzer program (save_fuzz_libfuzzer).
add_executable(save_fuzz_driver ${SAVE_TESTS}/fuzz/save_fuzz.cpp ${SAVE_TESTS}/fuzz/driver_main.cpp)
target_link_libraries(save_fuzz_driver PRIVATE brivolan_tools)
add_test(NAME saved_state_fuzz_corpus
  COMMAND save_fuzz_driver ${SAVE_TESTS}/fuzz/corpus ${SAVE_TESTS}/fixtures)
option(BRIVOLAN_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(BRIVOLAN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(save_fuzz_libfuzzer ${SAVE_TESTS}/fuzz/save_fuzz.cpp)
  target_compile_options(save_fuzz_libfuzzer PRIVATE -fsanitize=fuzzer)
  target_link_options(save_fuzz_libfuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(save_fuzz_libfuzzer PRIVATE brivolan_tools)
endif()

add_executable(save_kill_test ${SAVE_TESTS}/kill/save_kill_main.cpp)
target_link_libraries(save_kill_test PRIVATE brivolan_game)
add_test(NAME saved_state_kill COMMAND save_kill_test)
set_tests_properties(saved_state_kill PROPERTIES TIMEOUT 60)

# brivolan-save check names the fields the game brings into range: decoys of three letters and
# more, or empty ones, are no slices of a board, and a word listed twice is listed once.
add_test(NAME saved_state_check_names_the_corrections
  COMMAND brivolan-save check ${SAVE_TESTS}/fixtures/texts.kelmorgame)
set_tests_properties(saved_state_check_names_the_corrections PROPERTIES
  PASS_REGULAR_EXPRESSION "out of range \\(the game resets them when it loads\\): falseName\n")
add_test(NAME saved_state_check_names_the_corrections_of_a_played_record
  COMMAND brivolan-save check ${SAVE_TESTS}/fixtures/played.kelmorgame)
set_tests_properties(saved_state_check_names_the_corrections_of_a_played_record PROPERTIES
  PASS_REGULAR_EXPRESSION "loads\\): indexTakeHint, falseName\n")
add_test(NAME saved_state_check_passes_a_full_record
  COMMAND brivolan-save check ${SAVE_TESTS}/fixtures/capacity.kelmorgame)
set_tests_properties(saved_state_check_passes_a_full_record PROPERTIES
  PASS_REGULAR_EXPRESSION "capacity.kelmorgame: ok\n")
