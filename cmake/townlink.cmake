# Shared build settings and the helpers every folder uses.

add_library(townlink_warnings INTERFACE)
target_compile_options(townlink_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TOWNLINK_WERROR)
  target_compile_options(townlink_warnings INTERFACE -Werror)
endif()

if(TOWNLINK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# townlink_layer(<name> [DEPS <targets>...]): one library per game layer, built from
# every .cpp in its folder. A layer with no sources yet is an interface library so
# that the layers above can already name it.
function(townlink_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target townlink_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE townlink_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# townlink_tests(<layer>): one GoogleTest program per layer from tests/<layer>/*_test.cpp.
function(townlink_tests layer)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target ${layer}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE townlink_${layer} GTest::gtest GTest::gmock GTest::gtest_main townlink_warnings)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
