# Two builds of one commit are the same file by file, whenever and wherever
# they are made: every time a build or a package keeps is the commit's
# (SOURCE_DATE_EPOCH, as reproducible builds define it), unless the
# environment gives one. Outside a Git checkout it must be given.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(BOREDEPTH_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(
    COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE BOREDEPTH_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0)
    set(BOREDEPTH_SOURCE_DATE_EPOCH "")
  endif()
endif()
if(NOT BOREDEPTH_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(WARNING "No commit time (not a Git checkout, and SOURCE_DATE_EPOCH is not set): "
                  "the package will carry the time it is made.")
else()
  # cpack reads this before it makes the package; dpkg's archive members
  # then carry the commit's time.
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/release-time.cmake"
       CONTENT "set(ENV{SOURCE_DATE_EPOCH} \"${BOREDEPTH_SOURCE_DATE_EPOCH}\")\n")
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/release-time.cmake")
endif()

# Installed folders are rwxr-xr-x whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
