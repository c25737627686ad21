# SPDX-License-Identifier: MIT
# Run by CPack once the packages are made (CPACK_POST_BUILD_SCRIPTS). CPack
# gives a package with libraries below /usr/lib maintainer scripts that call
# ldconfig; the runtime package has dpkg's ldconfig trigger for that (Debian's
# way, and lintian's), so those scripts are taken out and the package is made
# again from the same files.
find_program(OSTREL_DPKG_DEB dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/repack)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${OSTREL_DPKG_DEB} -R ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script IN ITEMS postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(READ ${tree}/DEBIAN/${script} text)
      if(text MATCHES "ldconfig")
        file(REMOVE ${tree}/DEBIAN/${script})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND ${OSTREL_DPKG_DEB} --root-owner-group -b ${tree} ${package}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
