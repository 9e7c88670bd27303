# Fails when a header of the platform layer brings in Qt Widgets, MuPDF or
# GoogleTest, directly or through other headers of the project: every file
# that includes it would pay their compile cost, and the layer below the
# windows would know the windows. The loadable PDF module's own headers are
# MuPDF's users by design and stay out of the check.
#
#   cmake -DSOURCE_DIR=<src> -DWIDGETS_DIR=<QtWidgets include folder> -P CheckPlatformIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(banned_names)
if(WIDGETS_DIR AND IS_DIRECTORY "${WIDGETS_DIR}")
  file(GLOB banned_names RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
endif()

# A system include is banned when it names a Qt Widgets header or lies in
# the MuPDF or GoogleTest folders.
function(is_banned include out_var)
  set(result FALSE)
  if(include MATCHES "^(QtWidgets|mupdf|gtest|gmock)/")
    set(result TRUE)
  elseif(include IN_LIST banned_names)
    set(result TRUE)
  endif()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# The banned includes a header reaches, memoised in global properties.
function(banned_closure header out_var)
  get_property(done GLOBAL PROPERTY "closure_done:${header}")
  if(done)
    get_property(found GLOBAL PROPERTY "closure:${header}")
    set(${out_var} "${found}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "closure_done:${header}" TRUE)
  set(found)
  get_filename_component(header_dir "${header}" DIRECTORY)
  file(STRINGS "${header}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([^>]+)>")
      is_banned("${CMAKE_MATCH_1}" banned)
      if(banned)
        list(APPEND found "${CMAKE_MATCH_1}")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      set(target "${SOURCE_DIR}/${CMAKE_MATCH_1}")
      if(NOT EXISTS "${target}")
        set(target "${header_dir}/${CMAKE_MATCH_1}")
      endif()
      if(EXISTS "${target}")
        banned_closure("${target}" nested)
        foreach(item IN LISTS nested)
          list(APPEND found "${CMAKE_MATCH_1} -> ${item}")
        endforeach()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "closure:${header}" "${found}")
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE headers "${SOURCE_DIR}/platform/*.h")
list(FILTER headers EXCLUDE REGEX "/platform/pdflib/module/")
set(failures 0)
foreach(header IN LISTS headers)
  banned_closure("${header}" found)
  foreach(item IN LISTS found)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${header}")
    message(SEND_ERROR "${name} includes ${item}")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()
list(LENGTH headers count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} banned include(s) in the platform headers")
endif()
message(STATUS "${count} platform headers checked: none brings in Qt Widgets, MuPDF or GoogleTest")
