# One helper per kind of target, so that every library and program of the tree
# is declared the same way. The test suites and fuzz targets have theirs in
# tests/CMakeLists.txt and tests/fuzz/CMakeLists.txt.

# zy_library(<name> FOLDERS <folder>... [EXCLUDE <file>...] [DEPENDS <target>...]
#            [WX <component>...] [PRECOMPILE <header>...])
# A static library of every .cpp file in the listed folders (relative to the
# calling CMakeLists.txt) but the excluded ones. Folders are listed, never
# discovered: a new folder compiles once it is named here, and a named folder
# that does not exist stops the configuration. Includes are written from the
# top of the tree ("VLib/core/data/KData.h"). A library without sources yet is
# an interface library that passes its dependencies on.
function(zy_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;DEPENDS;WX;PRECOMPILE" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    # Normalised, so that "." yields the same paths that EXCLUDE names.
    get_filename_component(path "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY ${path})
      message(FATAL_ERROR "${name}: the listed folder ${path} does not exist")
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${path}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    set(visibility PUBLIC)
    if(ARG_PRECOMPILE)
      target_precompile_headers(${name} PRIVATE ${ARG_PRECOMPILE})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    set(visibility INTERFACE)
  endif()
  if(ARG_WX)
    zy_use_wx(${name} ${visibility} ${ARG_WX})
  endif()
endfunction()

# zy_executable(<name> SOURCES <file>... [DEPENDS <target>...])
# A program of the tree: the application or a build-time tool.
function(zy_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()
