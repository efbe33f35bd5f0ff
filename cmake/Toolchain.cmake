# Compiler settings shared by every target: warnings, ccache, sanitizers.

find_program(ZY_CCACHE ccache)
if(ZY_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${ZY_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${ZY_CCACHE}")
endif()

add_compile_options(-Wall -Wextra)

if(ZY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZY_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Every object is instrumented for libFuzzer; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ZY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# wxWidgets is looked up once per component set; each library asks for its own.
function(zy_use_wx target visibility)
  set(wxWidgets_USE_UNICODE ON)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
  target_include_directories(${target} SYSTEM ${visibility} ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} ${visibility} ${wxWidgets_DEFINITIONS})
  target_compile_options(${target} ${visibility} ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} ${visibility} ${wxWidgets_LIBRARIES})
endfunction()
