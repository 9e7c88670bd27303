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

# Unity batches: the sources of one folder compile a few at a time in one
# translation unit, which saves most of the cost of parsing the same headers
# again for every file. A batch never mixes folders, so a file-local name only
# has to be unique within its folder. Errors still name the original file.
option(TORVANIS_UNITY "Compile the sources of each folder in batches" ON)
set(TORVANIS_UNITY_BATCH 48 CACHE STRING "Sources per unity batch")

function(torvanis_unity_batches target)
  if(NOT TORVANIS_UNITY)
    return()
  endif()
  # The batch files are our own rather than CMake's: they name their sources
  # relative to themselves, so that a clone in another folder compiles the
  # same text and the compiler cache serves it.
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(unity_dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(groups)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(folder "${source}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${TORVANIS_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    file(RELATIVE_PATH group "${PROJECT_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${group}_${batch}" group)
    if(NOT DEFINED content_${group})
      list(APPEND groups ${group})
      set(content_${group} "// Generated: one unity batch.\n")
    endif()
    file(RELATIVE_PATH relative "${unity_dir}" "${source}")
    string(APPEND content_${group} "#include \"${relative}\"\n")
    set_property(SOURCE "${source}" DIRECTORY "${source_dir}" PROPERTY HEADER_FILE_ONLY ON)
  endforeach()
  foreach(group IN LISTS groups)
    file(GENERATE OUTPUT "${unity_dir}/${group}.cpp" CONTENT "${content_${group}}")
    target_sources(${target} PRIVATE "${unity_dir}/${group}.cpp")
  endforeach()
endfunction()

# Sources that another target compiles in its batches (and which are
# therefore not compiled on their own) join `target` through a file of its own.
function(torvanis_add_shared_sources target)
  set(unity_dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(content "// Generated: sources shared with another target.\n")
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative "${unity_dir}" "${source}")
    string(APPEND content "#include \"${relative}\"\n")
  endforeach()
  file(GENERATE OUTPUT "${unity_dir}/shared_sources.cpp" CONTENT "${content}")
  target_sources(${target} PRIVATE "${unity_dir}/shared_sources.cpp")
endfunction()

# A shared library made of the whole of the static library `archive` (so that
# files which only register something at static initialisation stay), linked
# against `libraries`, which also give its users their headers. Nothing is
# compiled again for it.
function(torvanis_add_shared_copy name archive)
  set(stub "${CMAKE_CURRENT_BINARY_DIR}/unity/${name}/empty.cpp")
  file(GENERATE OUTPUT "${stub}" CONTENT "// Generated: the library is made of ${archive}.\n")
  add_library(${name} SHARED "${stub}")
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# Test code is compiled for short builds: without optimisation (the test
# bodies are long runs of calls and checks, which the optimiser took more than
# half of their compile time over, while the program's code they call keeps its
# flags; under the sanitizers their instrumentation at -O1 cost more than half
# the build), and in the default preset with line tables only (a debugger is
# seldom run on a test, and a failure names its file and line). Under the
# sanitizers the test code is checked for addresses but not for undefined
# behaviour: both checks together compiled it twice as slowly as either alone,
# and the program's own code keeps both. The presets set the same values, so
# that a build folder made before takes them too.
if(TORVANIS_SANITIZE)
  set(TORVANIS_TEST_COMPILE_OPTIONS -O0 -fno-sanitize=undefined CACHE STRING "Compile options of the test programs' own code")
else()
  set(TORVANIS_TEST_COMPILE_OPTIONS -O0 -g1 CACHE STRING "Compile options of the test programs' own code")
endif()

# One test program per folder under tests/: tests/platform/<module> gives
# platform_<module>_tests, tests/<subsystem> gives <subsystem>_tests.
function(torvanis_add_test_program name dir)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources})
  torvanis_unity_batches(${name})
  # Static libraries link whole: files that only contribute rows or
  # registrations at static initialisation must not be dropped by the linker.
  # The shared copies hold them whole already, and a program that links only
  # them is not linked again when they change.
  set(libraries)
  set(static_libraries FALSE)
  foreach(lib IN LISTS ARGN)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libraries "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
      set(static_libraries TRUE)
    else()
      list(APPEND libraries ${lib})
    endif()
  endforeach()
  if(NOT static_libraries)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  endif()
  target_link_libraries(${name} PRIVATE ${libraries} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${TORVANIS_TEST_COMPILE_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The paths of this clone come from one small generated file
  # (tests/TestPaths.h), never from the command line: the test code then
  # compiles the same in every clone, and the compiler cache serves it.
  target_link_libraries(${name} PRIVATE torvanis_test_paths)
  # One ctest entry per program: a process per test case costs more than the
  # tests themselves, most of all under the sanitizers. GoogleTest's summary
  # still names each failing case.
  # A long program may run as several shards (${name}_SHARDS), so that the
  # cores share it; each shard is an entry named ${name}_<index>.
  if(DEFINED ${name}_SHARDS)
    math(EXPR last_shard "${${name}_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${name}_${shard} COMMAND ${name})
      set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${${name}_SHARDS};GTEST_SHARD_INDEX=${shard};${${name}_ENVIRONMENT}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# A target loaded at every start packs its relative relocations: the
# program's ~25,000 and the PDF module's ~11,000 take a few kilobytes
# instead of 860 KB of tables read at every start (about 25 page faults of
# a run of one record), and the default linker lays the start-up code
# together (another 15 faults of program text).
function(torvanis_pack_relocations target)
  if(TORVANIS_HAVE_PACKED_RELOCATIONS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

# A shared object mapped at start costs a run of one record about half a
# millisecond on a virtual machine (its file opened and mapped, its pages
# faulted, its symbols looked up). Libraries that only MuPDF or our own
# code call are linked from Debian's archive where it ships one: into the
# program those built for position-independent executables, into the PDF
# module those built position-independent. Their symbols stay inside.
set(TORVANIS_PROGRAM_ARCHIVES mujs gumbo openjp2 jbig2dec jpeg fribidi)
set(TORVANIS_MODULE_ARCHIVES gumbo fribidi deflate)

# `out_var`: the archive of library `name`, or empty when none is installed.
function(torvanis_find_archive name out_var)
  find_library(TORVANIS_ARCHIVE_${name} NAMES lib${name}.a NO_CACHE)
  if(TORVANIS_ARCHIVE_${name})
    set(${out_var} "${TORVANIS_ARCHIVE_${name}}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

# `out_var`: the libraries `libraries` (names as -l takes them), each one
# named in `archives` replaced by its archive; with `property`, only for a
# target linking them that sets that property.
function(torvanis_libraries_from_archives out_var libraries archives)
  set(property "${ARGN}")
  set(result)
  foreach(library IN LISTS libraries)
    set(archive)
    if(library IN_LIST archives)
      torvanis_find_archive(${library} archive)
    endif()
    if(NOT archive)
      list(APPEND result ${library})
    elseif(property)
      list(APPEND result "$<IF:$<BOOL:$<TARGET_PROPERTY:${property}>>,${archive},${library}>")
    else()
      list(APPEND result ${archive})
    endif()
  endforeach()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()
