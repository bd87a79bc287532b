# The recipe of a script plug-in, shared by the game's plug-ins (scripts/) and
# the test plug-ins (tests/), so the tests load modules built the real way.
#
#   ombrelune_plugin(<name> SOURCES <file>... [OUTPUT_DIRECTORY <dir>]
#                    [NO_SYMBOL_CHECK])
#
# A plug-in is a loadable module named <name>.so (no "lib" prefix) that exports
# only its factory "create" (plugin.map) and links the engine library, so the
# engine's globals have one definition. It is written to OUTPUT_DIRECTORY
# (default: the run directory's resources/scripts, which makes it part of the
# "game" target) and finds the engine library in the run directory. With the
# tests enabled, a ctest "symbols.plugin.<name>" checks its exports
# (NO_SYMBOL_CHECK: for a test module that deliberately has no factory).
set(OMBRELUNE_PLUGIN_MAP ${CMAKE_CURRENT_LIST_DIR}/plugin.map)

function(ombrelune_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_SYMBOL_CHECK" "OUTPUT_DIRECTORY" "SOURCES")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "ombrelune_plugin(${name}): no SOURCES")
  endif()
  if(NOT arg_OUTPUT_DIRECTORY)
    set(arg_OUTPUT_DIRECTORY ${OMBRELUNE_RUN_DIR}/resources/scripts)
    set(part_of_game TRUE)
  endif()
  file(RELATIVE_PATH to_engine ${arg_OUTPUT_DIRECTORY} ${OMBRELUNE_RUN_DIR})
  add_library(${name} MODULE ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ombrelune_engine)
  target_link_options(${name} PRIVATE -Wl,--version-script=${OMBRELUNE_PLUGIN_MAP})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${OMBRELUNE_PLUGIN_MAP})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY}
    BUILD_RPATH "$ORIGIN/${to_engine}")
  # The game's own plug-ins (those in the run directory) are part of "game".
  if(part_of_game)
    add_dependencies(game ${name})
  endif()
  if(OMBRELUNE_TESTS AND NOT arg_NO_SYMBOL_CHECK)
    add_test(NAME symbols.plugin.${name}
      COMMAND sh ${PROJECT_SOURCE_DIR}/tests/symbols/check_plugin_symbols.sh $<TARGET_FILE:${name}>)
    set_tests_properties(symbols.plugin.${name} PROPERTIES LABELS symbols)
  endif()
endfunction()
