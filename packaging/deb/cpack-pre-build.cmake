# Run by cpack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS):
# the directories made while staging take the builder's umask, and the
# package's are 755 whatever it is.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
endif()
