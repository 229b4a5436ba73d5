# Plays one replay in fresh processes of the real program and compares the state dumps byte for
# byte: the same seed twice must give the same file, another seed must not (the rag doll's
# pushes, the spawner's kinds and places are drawn at random). Each run keeps its progress in an
# empty folder of its own, so that nothing one run stores reaches the next.
#   cmake -DDIZOR=<program> -DREPLAY=<file> -DWORK=<folder> [-DSTAGE=rooftop|cityfight] -P DeterminismRun.cmake
# rooftop: Dizor fights, falls off the tower into a rag doll and gets up.
# cityfight: the main scene with its spawner, navigation threads and a placed gorilla he kicks to
# death.
foreach(var DIZOR REPLAY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "DeterminismRun.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT DEFINED STAGE)
  set(STAGE rooftop)
endif()
if(STAGE STREQUAL "rooftop")
  set(frames 1200)
  set(stage_args --scene Rooftop)
else()
  set(frames 1500)
  set(stage_args --scene MainScene --place Gorilla:1@0,0,8)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name seed)
  file(MAKE_DIRECTORY ${WORK}/${name}-data)
  execute_process(
    COMMAND ${DIZOR} --headless ${stage_args} --frames ${frames} --seed ${seed} --replay ${REPLAY}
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
if(STAGE STREQUAL "rooftop")
  # The replay proves something only if Dizor fell off the roof and stood up again by its end.
  string(JSON rag GET "${first}" dizor rag)
  string(JSON grounded GET "${first}" dizor onGround)
  string(JSON height GET "${first}" dizor position 1)
  if(rag OR NOT grounded OR height GREATER 1.5)
    message(FATAL_ERROR "Dizor is not back on his feet in the street at the end of the replay:\n${first}")
  endif()
else()
  # Only if the gorilla died and paid, and others came, did the fight go through the whole road.
  string(JSON coins GET "${first}" coins)
  string(JSON enemies LENGTH "${first}" enemies)
  if(NOT coins EQUAL 300 OR enemies LESS 1)
    message(FATAL_ERROR "the gorilla was not kicked to death for its 300 coins among spawned enemies:\n${first}")
  endif()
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
  message(FATAL_ERROR "seeds 7 and 8 gave the same game; the chances do not follow the seed:\n${first}")
endif()
message(STATUS "same seed: identical dumps; another seed: a different one")
