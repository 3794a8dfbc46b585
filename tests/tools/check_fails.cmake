# The check of a broken content folder must report its problems and exit with 1 (not crash).
execute_process(COMMAND ${TOOL} check ${CONTENT} --levels 2 --no-spelling
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "check exited with ${rc}, expected 1")
endif()
if(NOT out MATCHES "level_0/text/en_1.txt: 2 words" OR NOT out MATCHES "[0-9]+ problems")
  message(FATAL_ERROR "check did not name the problems with their files")
endif()
