# Shared build settings and the helpers every folder uses.

add_library(townlink_warnings INTERFACE)
target_compile_options(townlink_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TOWNLINK_WERROR)
  target_compile_options(townlink_warnings INTERFACE -Werror)
endif()

# A game replays the same from the same seed on every build: no fused multiply-add,
# which an optimising build for a newer processor would otherwise use where a debug
# build does not.
add_compile_options(-ffp-contract=off)

if(TOWNLINK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# townlink_library(<name> [DEPS <targets>...]): the library of one folder below the
# subsystems (the engine), built from every .cpp in it.
function(townlink_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(townlink_${name} STATIC ${sources})
  target_include_directories(townlink_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(townlink_${name} PUBLIC ${ARG_DEPS} PRIVATE townlink_warnings)
endfunction()

# townlink_subsystem(<name> [DEPS <targets>...]): one library per game subsystem
# folder (core/, board/, traffic/ ...), built from every .cpp in it. The subsystems
# form one layer: a cell holds its path node, the play state is read by cells, cars
# and stages alike, so they may include each other. They are linked together as one
# group (townlink_town, made by townlink_link_subsystems) rather than in an order.
# DEPS names what a subsystem needs from outside the game (the engine is implied).
function(townlink_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_library(townlink_${name} STATIC ${sources})
  target_include_directories(townlink_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(townlink_${name} PUBLIC townlink_engine ${ARG_DEPS} PRIVATE townlink_warnings)
  set_property(GLOBAL APPEND PROPERTY TOWNLINK_SUBSYSTEM_TARGETS townlink_${name})
endfunction()

# townlink_town: every subsystem library, linked as one group so that references
# between them resolve whatever their order on the link line.
function(townlink_link_subsystems)
  get_property(targets GLOBAL PROPERTY TOWNLINK_SUBSYSTEM_TARGETS)
  add_library(townlink_town INTERFACE)
  if(targets)
    string(REPLACE ";" "," group "${targets}")
    target_link_libraries(townlink_town INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
  endif()
endfunction()

# townlink_tests(<folder> <target>): one GoogleTest program per folder from
# tests/<folder>/*.cpp, linked to the library it tests.
function(townlink_tests layer library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target ${layer}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${library} GTest::gtest GTest::gmock GTest::gtest_main townlink_warnings)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Parameter values stay out of the test names: the case names already say them.
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
