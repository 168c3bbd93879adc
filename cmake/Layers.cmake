# The game is built as a stack of static libraries, one per layer, each
# linking only the layer under it:
#
#   railux_app      app/ (the start-up that wires the seams; not main.cpp)
#   railux_ui       ui/
#   railux_formats  formats/
#   railux_sim      sim/
#   railux_gui      gui/ (the game's GUI manager)
#   railux_world    world/
#   railux_core     core/ parser/
#   railux_engine   engine/ (the only layer that sees the platform libraries)
#
# A layer's sources are every .cpp of its folders, so new files land in the
# right layer without edits here. A layer sees the headers of its own folders
# and of the layers under it only: each layer's include folder holds links to
# its own source folders, and the source root is on no include path, so an
# include that runs up a layer does not compile. The layers above the engine
# are also compiled with PlatformHeadersForbidden.h, which turns an include of
# an SDL, GL, OpenAL or libzip header into an error even where the header sits
# in a default include folder.

set(RAILUX_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layers)

function(railux_forbid_platform_headers target)
  target_compile_options(${target} PRIVATE
    -include ${CMAKE_SOURCE_DIR}/cmake/PlatformHeadersForbidden.h)
endfunction()

# railux_layer(<name> FOLDERS <folder>... [BELOW <layer>])
function(railux_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "BELOW" "FOLDERS")
  set(target railux_${name})
  set(include_dir ${RAILUX_LAYER_INCLUDE_ROOT}/${name})
  file(MAKE_DIRECTORY ${include_dir})
  # A folder that left the layer loses its link, or the layers above it
  # would still see it here.
  file(GLOB links ${include_dir}/*)
  foreach(link IN LISTS links)
    get_filename_component(folder ${link} NAME)
    if(NOT folder IN_LIST layer_FOLDERS)
      file(REMOVE ${link})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY RAILUX_LAYER_FOLDERS ${layer_FOLDERS})
  set(sources)
  foreach(folder IN LISTS layer_FOLDERS)
    # The link may point at a folder that does not exist yet.
    if(NOT IS_SYMLINK ${include_dir}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${include_dir}/${folder} SYMBOLIC)
    endif()
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")

  # A layer without sources yet is a header-only interface; it becomes a
  # library when its first .cpp appears (the glob re-runs the configure).
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${include_dir})
  if(layer_BELOW)
    target_link_libraries(${target} ${scope} railux_${layer_BELOW})
  endif()
  if(sources AND NOT name STREQUAL "engine")
    railux_forbid_platform_headers(${target})
  endif()
endfunction()

railux_layer(engine  FOLDERS engine)
railux_layer(core    FOLDERS core parser BELOW engine)
railux_layer(world   FOLDERS world       BELOW core)
railux_layer(gui     FOLDERS gui         BELOW world)
railux_layer(sim     FOLDERS sim         BELOW gui)
railux_layer(formats FOLDERS formats     BELOW sim)
railux_layer(ui      FOLDERS ui          BELOW formats)
railux_layer(app     FOLDERS app         BELOW ui)

# The platform libraries are the engine's own business.
target_link_libraries(railux_engine
  PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::GLESV2
          PkgConfig::OPENAL PkgConfig::LIBZIP PkgConfig::PUGIXML PkgConfig::ZLIB
  PUBLIC Threads::Threads)

# The whole game, all layers.
add_library(railux INTERFACE)
target_link_libraries(railux INTERFACE railux_app)

# The whole game as the programs other than the game link it: the tests, the
# benchmarks and the fuzz targets have no start-up of their own, and its one
# object installs the game's seams before main. An object library, so that
# the object is linked although nothing refers to it; a program links it
# directly, as objects do not pass through another target.
add_library(railux_harness OBJECT ${CMAKE_SOURCE_DIR}/tests/support/GameSeamsAtStart.cpp)
target_link_libraries(railux_harness PUBLIC railux)
