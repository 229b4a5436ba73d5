# Plays one replay in fresh processes of the real program and compares the state dumps byte for
# byte: the same seed twice must give the same file, another seed must not (the rag doll's
# pushes are drawn at random). Each run keeps its progress in an empty folder of its own, so
# that nothing one run stores reaches the next.
#   cmake -DDIZOR=<program> -DREPLAY=<file> -DWORK=<folder> -P DeterminismRun.cmake
foreach(var DIZOR REPLAY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "DeterminismRun.cmake needs -D${var}=...")
  endif()
endforeach()

set(frames 1200)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name seed)
  file(MAKE_DIRECTORY ${WORK}/${name}-data)
  execute_process(
    COMMAND ${DIZOR} --headless --scene Rooftop --frames ${frames} --seed ${seed} --replay ${REPLAY}
            --data-dir ${WORK}/${name}-data --dump-state ${WORK}/${name}.json
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name} (seed ${seed}) exited with ${rc}:\n${out}")
  endif()
  if(NOT EXISTS ${WORK}/${name}.json)
    message(FATAL_ERROR "run ${name} wrote no state dump")
  endif()
endfunction()

play(first 7)
play(second 7)
play(other 8)

file(READ ${WORK}/first.json first)
# The replay proves something only if Dizor fell off the roof and stood up again by its end.
string(JSON rag GET "${first}" dizor rag)
string(JSON grounded GET "${first}" dizor onGround)
string(JSON height GET "${first}" dizor position 1)
if(rag OR NOT grounded OR height GREATER 1.5)
  message(FATAL_ERROR "Dizor is not back on his feet in the street at the end of the replay:\n${first}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.json ${WORK}/second.json
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  file(READ ${WORK}/second.json second)
  message(FATAL_ERROR "the same seed and replay gave two different games:\n--- first\n${first}--- second\n${second}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.json ${WORK}/other.json
                RESULT_VARIABLE differ)
if(differ EQUAL 0)
  message(FATAL_ERROR "seeds 7 and 8 gave the same game; the rag doll's pushes do not follow the seed:\n${first}")
endif()
message(STATUS "same seed: identical dumps; another seed: a different one")
