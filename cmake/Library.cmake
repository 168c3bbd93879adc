# The game's code, with the engine layer under it, is one static library that
# the game, the tests, the benchmarks and the fuzz targets link. Each folder is
# a subsystem; every .cpp in it belongs to the library.
set(RAILUX_SOURCE_FOLDERS core parser world sim gui engine formats ui)

set(railux_sources)
foreach(folder IN LISTS RAILUX_SOURCE_FOLDERS)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND railux_sources ${folder_sources})
endforeach()

add_library(railux STATIC ${railux_sources})
target_include_directories(railux PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(railux PUBLIC
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::GLESV2
  PkgConfig::OPENAL PkgConfig::LIBZIP PkgConfig::PUGIXML Threads::Threads)
