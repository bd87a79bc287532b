# The frame planner stays plain CPU code: no file under DIR includes an
# OpenGL, GLEW or GLFW header, the entity store (core/ecs/) or a renderer
# header outside the planner's own folder (they bring GL in).
# Run as: cmake -DDIR=<engine/render/graphics/frame_plan> -P check_plain_includes.cmake
if(NOT DIR OR NOT IS_DIRECTORY "${DIR}")
  message(FATAL_ERROR "no planner folder given (DIR=${DIR})")
endif()
file(GLOB_RECURSE files "${DIR}/*.h" "${DIR}/*.cpp")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source file in ${DIR}")
endif()
set(bad "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
    string(TOLOWER "${path}" lower)
    if(lower MATCHES "^gl/" OR lower MATCHES "^glfw/" OR lower MATCHES "glew" OR lower MATCHES "glfw"
       OR lower MATCHES "^khr/" OR lower MATCHES "^glad/" OR path MATCHES "^core/ecs/"
       OR (path MATCHES "^render/" AND NOT path MATCHES "^render/graphics/frame_plan/"))
      list(APPEND bad "${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "the frame planner includes GL or the entity store:\n  ${text}")
endif()
message(STATUS "${count} planner files, none includes GL or the entity store")
