# Buys a handgun in the real program and starts it again: the coins are lowered by the price, the
# level raised, and a fresh process reads both back from the store.
#   cmake -DDIZOR=<program> -DREPLAY=<file> -DWORK=<folder> -P ShopPurchaseRun.cmake
# The replay taps the HUD's shop button and then the handgun's Buy button of a 1280 x 720 window.
foreach(var DIZOR REPLAY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ShopPurchaseRun.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

function(run name)
  execute_process(
    COMMAND ${DIZOR} --headless --scene MainScene --size 1280x720 --spawn off --data-dir ${WORK}/data
            --dump-state ${WORK}/${name}.json ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name} exited with ${rc}:\n${out}")
  endif()
  file(READ ${WORK}/${name}.json dump)
  set(dump "${dump}" PARENT_SCOPE)
endfunction()

function(expect dump want)
  string(JSON got GET "${dump}" ${ARGN})
  if(NOT got STREQUAL want)
    string(REPLACE ";" "." path "${ARGN}")
    message(FATAL_ERROR "${path} is ${got}, expected ${want}")
  endif()
endfunction()

run(buy --frames 150 --coins 1000 --replay ${REPLAY})
expect("${dump}" open panels shop)
expect("${dump}" 200 coins)
expect("${dump}" 1 items Handgun)
expect("${dump}" 0 items Katana)

run(again --frames 90)
expect("${dump}" closed panels shop)
expect("${dump}" 200 coins)
expect("${dump}" 200 coinsShown)
expect("${dump}" 1 items Handgun)
message(STATUS "bought a handgun for 800 of 1000 coins; a new start has 200 coins and the handgun at level 1")
