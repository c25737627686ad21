# SPDX-License-Identifier: MIT
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the components are staged and
# before the packages are made: puts the copyright file and the compressed
# changelog into usr/share/doc/<package>/ of every package, as Debian wants,
# in place of the plain install's usr/share/doc/ostrel-xml/.
find_program(OSTREL_GZIP gzip REQUIRED)
foreach(entry IN LISTS CPACK_OSTREL_PACKAGES)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 package)
  set(staged ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  if(NOT IS_DIRECTORY ${staged})
    continue()
  endif()
  file(REMOVE_RECURSE ${staged}/${CPACK_OSTREL_DOC_DIR})
  set(docs ${staged}/share/doc/${package})
  file(COPY ${CPACK_OSTREL_COPYRIGHT} DESTINATION ${docs}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  # -n: no name or time stamp inside, so that the package is reproducible.
  execute_process(COMMAND ${OSTREL_GZIP} -9nc ${CPACK_OSTREL_CHANGELOG}
    OUTPUT_FILE ${docs}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${docs}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
