# Mirrors SRC into DST. Files are copied when they differ, except the
# configuration file, which is the player's own once it exists in the run
# directory (the game writes the volume back into it).
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  if(f STREQUAL "CMakeLists.txt")
    continue()
  endif()
  if(f STREQUAL "file/config_file/config.json" AND EXISTS ${DST}/${f})
    continue()
  endif()
  get_filename_component(dir ${DST}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SRC}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
endforeach()
