# The real program, twice on one data folder: the first run opens the settings panel with the gear,
# chooses High shadows and a plain sky and closes it; a fresh process then starts with both.
#   cmake -DDIZOR=<program> -DREPLAY=<file> -DWORK=<folder> -P SettingsKeptRun.cmake
foreach(var DIZOR REPLAY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SettingsKeptRun.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

function(play name frames)
  execute_process(
    COMMAND ${DIZOR} --headless --scene MainScene --spawn off --frames ${frames} ${ARGN}
            --data-dir ${WORK}/data --dump-state ${WORK}/${name}.json
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name} exited with ${rc}:\n${out}")
  endif()
endfunction()

function(expect file what expected)
  file(READ ${WORK}/${file}.json dump)
  string(JSON got GET "${dump}" ${ARGN})
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "${file}: ${what} is '${got}', not '${expected}':\n${dump}")
  endif()
endfunction()

play(chosen 240 --replay ${REPLAY})
expect(chosen "the shadows chosen" High settings Shadow)
expect(chosen "the sky chosen" Low settings Sky)
expect(chosen "the panel after its close button" closed panels settings)
play(next 5)
expect(next "the shadows at the next start" High settings Shadow)
expect(next "the sky at the next start" Low settings Sky)
expect(next "the city detail never touched" Low settings CityLodLevel)
