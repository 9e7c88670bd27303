# Writes the list of symbols the program exports (a linker dynamic list):
# every name in the window library's symbol table. The library takes the
# engine from the program that loads it, so what it calls must be found
# there, and what both hold a copy of (type information, inline functions'
# statics) must stay one object. Nothing else needs the program's symbols.
#   cmake -DNM=<nm> -DLIBRARY=<libtorvanis-window.so> -DOUTPUT=<list> -P ProgramExports.cmake
execute_process(COMMAND "${NM}" -D -P "${LIBRARY}"
  OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ @]+ " name "${line}")
  # Versioned names belong to the system's libraries.
  if(name AND NOT line MATCHES "^[^ ]*@")
    string(STRIP "${name}" name)
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(JOIN names ";\n  " body)
set(text "{\n  ${body};\n};\n")
# Left as it is when nothing changed, so the program is not linked again.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
