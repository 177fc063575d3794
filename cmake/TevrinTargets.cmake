# Helpers that keep every layer's CMakeLists short: sources are the .cpp files of the folder.

function(tevrin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  if(TEVRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tevrin_include_root(NAME FOLDER folder): an include root in the build tree that holds only `folder`
# (a folder under src/), under its path from src/; the root's path goes into the variable NAME. A target
# that sees only the roots of itself and what it links cannot include a layer above it.
function(tevrin_include_root out)
  cmake_parse_arguments(ARG "" "FOLDER;ROOT" "" ${ARGN})
  get_filename_component(folder ${ARG_FOLDER} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${ARG_ROOT})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${relative} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# tevrin_library(NAME [SHARED] DIR dir [LINK libs...]): one library per layer folder. It exports only its
# own folder, so a wrong-way include fails to compile.
function(tevrin_library name)
  cmake_parse_arguments(ARG "SHARED" "DIR" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  tevrin_include_root(root FOLDER ${ARG_DIR} ROOT ${name})
  if(NOT sources)
    # A layer that has no code yet still links, so the layers above can name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
    return()
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  tevrin_warnings(${name})
endfunction()

# tevrin_test(NAME DIR dir [LINK libs...] [LABELS labels...] [TIMEOUT seconds]): one test binary per layer.
function(tevrin_test name)
  cmake_parse_arguments(ARG "" "DIR;TIMEOUT" "LINK;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set_property(GLOBAL APPEND PROPERTY TEVRIN_TEST_SOURCES ${sources})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} tevrin_test_support GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tevrin_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                       PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# tevrin_check_tests_built(DIR dir): fails the configure step when a test file under `dir` belongs to no test
# binary, so a test placed where the tree says cannot sit there unbuilt while the suite stays green.
function(tevrin_check_tests_built)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  get_property(built GLOBAL PROPERTY TEVRIN_TEST_SOURCES)
  set(unbuilt "")
  foreach(test_file IN LISTS all_tests)
    if(NOT test_file IN_LIST built)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${test_file})
      string(APPEND unbuilt "\n  ${relative}")
    endif()
  endforeach()
  if(unbuilt)
    message(FATAL_ERROR "These tests belong to no test binary (give their folder a tevrin_test):${unbuilt}")
  endif()
endfunction()
