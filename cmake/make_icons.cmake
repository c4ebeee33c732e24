# Makes the program's icon from its own drawing: schemes-render draws the
# scheme for Z = 24, p' = 2, y1 = 5, and a square of it where the three
# phases' coils cross becomes the icon at each size (netpbm crops and
# scales; scaling mixes the pixels it covers).
#   cmake -DRENDER=... -DOUTPUT_DIR=... -DNAME=... -DSIZES="48 128 256" -P make_icons.cmake
# writes OUTPUT_DIR/NAME-<size>.png for each of the sizes in pixels.
cmake_minimum_required(VERSION 3.25)

set(crop_left 340)
set(crop_top 48)
set(crop_side 128)

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(scheme "${OUTPUT_DIR}/scheme-24-2-5.png")
execute_process(COMMAND "${RENDER}" 24 2 5 -o "${scheme}" RESULT_VARIABLE rendered)
if(NOT rendered EQUAL 0)
  message(FATAL_ERROR "schemes-render could not draw the icon's scheme (${rendered})")
endif()

separate_arguments(sizes UNIX_COMMAND "${SIZES}")
foreach(size IN LISTS sizes)
  execute_process(
    COMMAND pngtopam "${scheme}"
    COMMAND pamcut -left ${crop_left} -top ${crop_top} -width ${crop_side} -height ${crop_side}
    COMMAND pamscale -width ${size} -height ${size}
    COMMAND pnmtopng -compression 9
    OUTPUT_FILE "${OUTPUT_DIR}/${NAME}-${size}.png"
    RESULTS_VARIABLE steps)
  foreach(step IN LISTS steps)
    if(NOT step EQUAL 0)
      message(FATAL_ERROR "netpbm could not make the ${size} pixel icon (${steps})")
    endif()
  endforeach()
endforeach()
file(REMOVE "${scheme}")
