# Starts the program headless on a fresh copy of the bundled example user
# folder, as `./dev run` does, and fails unless it starts and closes again.
#   cmake -DPROGRAM=... -DEXAMPLE=... -DWORK=... -P RunHeadlessStart.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${EXAMPLE}" DESTINATION "${WORK}")
# A runtime folder of its own, beside its own settings: the start takes no
# lock that a program the user has open holds.
file(MAKE_DIRECTORY "${WORK}/run")
file(CHMOD "${WORK}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} "${WORK}/run")
get_filename_component(example_name "${EXAMPLE}" NAME)
execute_process(
  COMMAND "${PROGRAM}" --headless --settings "${WORK}/settings" --user-folder "${WORK}/${example_name}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT out MATCHES "closed\\.")
  message(FATAL_ERROR "The headless start failed (${result}):\n${out}\n${err}")
endif()
message(STATUS "${out}")
