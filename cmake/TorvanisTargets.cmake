# Each layer collects the sources of its folders, so that a new file needs no
# edit of the build files.
function(torvanis_collect_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND result ${found})
  endforeach()
  # A folder with a build file of its own (a loadable module, say) builds apart.
  file(GLOB_RECURSE own_builds CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(build_file IN LISTS own_builds)
    get_filename_component(own_dir "${build_file}" DIRECTORY)
    list(FILTER result EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# One test program per folder under tests/: tests/platform/<module> gives
# platform_<module>_tests, tests/<subsystem> gives <subsystem>_tests.
function(torvanis_add_test_program name dir)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources})
  # Whole archives: files that only contribute rows or registrations at
  # static initialisation must not be dropped by the linker.
  set(libraries)
  foreach(lib IN LISTS ARGN)
    list(APPEND libraries "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
  target_link_libraries(${name} PRIVATE ${libraries} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TORVANIS_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # One ctest entry per program: a process per test case costs more than the
  # tests themselves, most of all under the sanitizers. GoogleTest's summary
  # still names each failing case.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
