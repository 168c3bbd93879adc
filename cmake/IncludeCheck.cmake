# An include that climbs with "../" fails the build, as one that runs up a
# layer does: a header is named from an include root (a layer's folder, or
# tests/ for the tests' own headers), never from where the including file
# happens to sit. The build checks the sources of the game, the tests, the
# benchmarks and the fuzz targets again whenever one of them changes (the
# globs re-run the configure when files come or go), and every layer waits
# for the check, so a build of any target runs it.

get_property(include_check_folders GLOBAL PROPERTY RAILUX_LAYER_FOLDERS)
list(APPEND include_check_folders tests bench)
set(include_check_sources)
foreach(folder IN LISTS include_check_folders)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(APPEND include_check_sources ${folder_sources})
endforeach()

set(include_check_dir ${CMAKE_BINARY_DIR}/include-check)
set(include_check_list ${include_check_dir}/sources.txt)
set(include_check_stamp ${include_check_dir}/checked.stamp)
list(JOIN include_check_sources "\n" include_check_text)
# Rewritten only when the list changes, so a configure alone runs no check.
file(CONFIGURE OUTPUT ${include_check_list} CONTENT "${include_check_text}\n" @ONLY)
add_custom_command(OUTPUT ${include_check_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCES=${include_check_list} -DROOT=${CMAKE_SOURCE_DIR}
          -DSTAMP=${include_check_stamp} -P ${CMAKE_SOURCE_DIR}/cmake/IncludeCheckRun.cmake
  DEPENDS ${include_check_sources} ${include_check_list} ${CMAKE_SOURCE_DIR}/cmake/IncludeCheckRun.cmake
  COMMENT "Checking that no include climbs with ../"
  VERBATIM)
add_custom_target(railux_include_check ALL DEPENDS ${include_check_stamp})
add_dependencies(railux_engine railux_include_check)
