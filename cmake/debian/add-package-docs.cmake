# SPDX-License-Identifier: MIT
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the components are staged and
# before the packages are made: puts the copyright file and the compressed
# changelog into usr/share/doc/<package>/ of every package, as Debian wants,
# in place of the plain install's licence, notices and changelog in
# usr/share/doc/ostrel-xml/; the rest of that folder (the development files'
# guides and examples) moves to usr/share/doc/<package>/.
find_program(OSTREL_GZIP gzip REQUIRED)
foreach(entry IN LISTS CPACK_OSTREL_PACKAGES)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 package)
  set(staged ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  if(NOT IS_DIRECTORY ${staged})
    continue()
  endif()
  set(docs ${staged}/share/doc/${package})
  file(GLOB entries ${staged}/${CPACK_OSTREL_DOC_DIR}/*)
  foreach(entry IN LISTS entries)
    get_filename_component(name ${entry} NAME)
    if(NOT name MATCHES "^(LICENSE|NOTICE|CHANGELOG\\.md)$")
      file(MAKE_DIRECTORY ${docs})
      file(RENAME ${entry} ${docs}/${name})
    endif()
  endforeach()
  file(REMOVE_RECURSE ${staged}/${CPACK_OSTREL_DOC_DIR})
  file(COPY ${CPACK_OSTREL_COPYRIGHT} DESTINATION ${docs}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  # -n: no name or time stamp inside, so that the package is reproducible.
  execute_process(COMMAND ${OSTREL_GZIP} -9nc ${CPACK_OSTREL_CHANGELOG}
    OUTPUT_FILE ${docs}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${docs}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
