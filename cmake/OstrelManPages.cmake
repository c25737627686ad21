# SPDX-License-Identifier: MIT
# ostrel_install_man_page(PAGE): installs the man page PAGE (a roff file named
# after its command and section, e.g. tool/gpx-tool.1, relative to the calling
# directory, optionally with .in after it) into the tools component.
# @OstrelXML_VERSION@ in it becomes the version (of the project, or of the
# package found), so that the page states the one version. It is compressed
# at build time, as Debian packages want their man pages; `man` reads it
# either way.
function(ostrel_install_man_page page)
  cmake_path(ABSOLUTE_PATH page BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE source)
  cmake_path(GET source FILENAME name)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  if(NOT name MATCHES "\\.([1-9])$")
    message(FATAL_ERROR "ostrel_install_man_page: ${page} does not end in its section number")
  endif()
  set(section ${CMAKE_MATCH_1})
  find_program(OSTREL_GZIP gzip REQUIRED)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/man/${name})
  set(compressed ${copy}.gz)
  # Configured into man/<name>.page, which the build copies and compresses.
  configure_file(${source} ${copy}.page @ONLY)
  # -n: no name or time stamp inside, so that the file is the same on every build.
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${copy}.page ${copy}
    COMMAND ${OSTREL_GZIP} -9nf ${copy}
    DEPENDS ${copy}.page
    COMMENT "Compressing the man page ${name}"
    VERBATIM
  )
  add_custom_target(man_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT tools)
endfunction()
